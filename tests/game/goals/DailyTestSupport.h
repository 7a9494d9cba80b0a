#pragma once
// A game world whose wall clock the daily tests set by hand.

#include <gtest/gtest.h>

#include "platform/services/WallClock.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {

class DailyWorldFixture : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        world->services().clock = &clock;
        // The hand-built levels of these tests have no play interface, so no shield gauge.
        test::AllowLogLine(LogLevel::Error, "no shield gauge image");
    }
    /// Moves the clock to a local time ("YYYY-MM-DDTHH:MM:SS").
    void SetTime(std::string_view iso) {
        auto t = SimulatedClock::ParseIso(iso);
        ASSERT_TRUE(t.has_value()) << iso;
        clock.Set(*t);
    }

    SimulatedClock clock{LocalDateTime{2026, 12, 21, 12, 0, 0, 1}};  // a Monday
};

}  // namespace hf::test
