/*
 * Drives the simulated and system clocks through fixed tables of dates and checks what they
 * report. Times are written as ISO text and turned into LocalDateTime values by one helper, which
 * the clocks then start from and are compared against, so the parser is exercised in nearly all of
 * the checks. The simulated clock moves when Advance is called and needs no real waiting; the
 * system clock can be checked just for plausibility.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/services/WallClock.h"

namespace hf {
namespace {

// A text that does not parse is recorded as a failure, and a default LocalDateTime is returned so
// the calling test runs on instead of reading an empty optional.
LocalDateTime At(const char* iso) {
    const auto t = SimulatedClock::ParseIso(iso);
    EXPECT_TRUE(t.has_value()) << iso;
    return t.value_or(LocalDateTime{});
}

TEST(SimulatedClock, WeekdayComesFromTheDate) {
    struct Case {
        const char* iso;
        int weekday;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00", 4}, {"1969-12-31T23:59:59", 3}, {"2000-02-29T12:00:00", 2},
        {"2026-01-05T12:00:00", 1}, {"2026-12-21T23:58:00", 1}, {"2027-01-01T00:00:00", 5},
        {"1600-03-01T00:00:00", 3}, {"2028-02-29T23:59:59", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(At(c.iso).weekday, c.weekday);
        LocalDateTime lying = At(c.iso);
        // Adding 3 modulo 7 gives a different weekday whatever the true one is: 4 becomes 0, 5
        // becomes 1. The clock must work the day out again from the date.
        lying.weekday = (c.weekday + 3) % 7;
        SimulatedClock clock(lying);
        EXPECT_EQ(clock.Now().weekday, c.weekday) << "the given weekday is not trusted";
    }
}

TEST(SimulatedClock, AdvanceRollsOverDaysMonthsAndYears) {
    struct Case {
        const char* start;
        double seconds;
        const char* expected;
        const char* shortDate;
    };
    // The -0.5 row pins the rounding: half a second before midnight reads 23:59:59 of the day
    // before, so fractions round down, not towards zero.
    const Case cases[] = {
        {"2026-12-21T23:58:00", 119.0, "2026-12-21T23:59:59", "12/21/2026"},
        {"2026-12-21T23:58:00", 120.0, "2026-12-22T00:00:00", "12/22/2026"},
        {"2026-12-31T23:59:59", 1.0, "2027-01-01T00:00:00", "01/01/2027"},
        {"2028-02-28T23:59:59", 1.0, "2028-02-29T00:00:00", "02/29/2028"},
        {"2026-02-28T23:59:59", 1.0, "2026-03-01T00:00:00", "03/01/2026"},
        {"2026-01-05T00:00:00", -0.5, "2026-01-04T23:59:59", "01/04/2026"},
        {"2026-01-05T12:00:00", 7 * 86400.0, "2026-01-12T12:00:00", "01/12/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.seconds);
        SimulatedClock clock(At(c.start));
        clock.Advance(c.seconds);
        EXPECT_EQ(clock.Now(), At(c.expected));
        EXPECT_EQ(clock.ShortDateText(), c.shortDate);
    }
}

TEST(SimulatedClock, FractionsAddUpAndUniversalTimeAppliesTheOffset) {
    // The offset is what local time is ahead of universal time, here three hours, so it is
    // subtracted from the local seconds.
    SimulatedClock clock(At("2026-12-21T23:59:59"), 3 * 3600);
    const double utc = clock.UniversalSeconds();
    EXPECT_EQ(utc, 1797897599.0 - 3 * 3600);
    // A quarter is exact in binary, so four steps make exactly 1.0 and the doubles can be compared
    // with EXPECT_EQ.
    for (int i = 0; i < 4; ++i) clock.Advance(0.25);
    EXPECT_EQ(clock.Now(), At("2026-12-22T00:00:00"));
    EXPECT_EQ(clock.UniversalSeconds(), utc + 1.0);
}

TEST(SimulatedClock, BadInputIsRejectedAndChangesNothing) {
    const char* bad[] = {
        "",
        "2026-12-21",
        "2026-13-01T00:00:00",
        "2026-00-10T00:00:00",
        "2026-02-29T00:00:00",
        "2100-02-29T00:00:00",
        "2026-04-31T00:00:00",
        "2026-01-00T00:00:00",
        "2026-01-01T24:00:00",
        "2026-01-01T23:60:00",
        "2026-01-01T23:59:60",
        "2026-1-01T00:00:00",
        "2026-01-01 00:00:00",
        "2026-01-01T00:00:00Z",
        "+026-01-01T00:00:00",
        "2026-01-01T0a:00:00",
        "0000-01-01T00:00:00",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(SimulatedClock::ParseIso(text).has_value()) << text;
    }

    SimulatedClock clock(At("2026-01-05T12:00:00"));
    LogCapture log;
    // 30 February is refused through the return value; infinity and NaN have no return value to
    // report through, so the log counts below cover them.
    EXPECT_FALSE(clock.Set(LocalDateTime{2026, 2, 30, 0, 0, 0, 0}));
    clock.Advance(std::numeric_limits<double>::infinity());
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.Now(), At("2026-01-05T12:00:00"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(SystemClock, LocalTimeIsAValidDateAndUniversalTimeIsRecent) {
    SystemClock clock;
    const LocalDateTime now = clock.Now();
    EXPECT_TRUE(IsValidDateTime(now));
    EXPECT_EQ(now.weekday, WeekdayOf(now.year, now.month, now.day));
    EXPECT_GT(clock.UniversalSeconds(), 1.7e9);
}

}  // namespace
}  // namespace hf
