/*
 * Converts between calendar dates and seconds, and supplies the real and the simulated clock. The
 * date arithmetic goes through a signed day count from 1970-01-01, which also gives the weekday.
 * SimulatedClock holds its time as one number of local seconds: Set turns a date into it, Advance
 * adds to it, and Now turns it back into fields. The conversions check nothing themselves, so Set
 * and ParseIso call IsValidDateTime first.
 */
#include "platform/services/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"

namespace hf {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// `month` must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

/// The civil date of a day count from 1970-01-01 (the inverse of DaysFromCivil).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // Moves the start of the count to 0000-03-01, so that a leap day comes last in its counted
    // year. An era is 400 years, always 146097 days.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day this is 146096 - 100 +
    // 4 - 1 = 145999, giving year 399; without the last term it would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // `mp` counts months from March. Day 306 gives (1530 + 2) / 153 = 10, which is January and so
    // belongs to the next calendar year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

LocalDateTime FromLocalSeconds(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    std::int64_t days = whole / kSecondsPerDay;
    std::int64_t rest = whole % kSecondsPerDay;
    // Integer division truncates towards zero, so times before 1970 need a borrow: -1 gives day 0
    // and rest -1, corrected to day -1 and rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.weekday = WeekdayOf(t.year, t.month, t.day);
    return t;
}

double ToLocalSeconds(const LocalDateTime& t) {
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay +
                               t.hour * 3600 + t.minute * 60 + t.second);
}

/// Reads exactly `width` decimal digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

// Counts years from March, like CivilFromDays. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306,
// doe 135080, and 584388 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = month > 2 ? month - 3 : month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int WeekdayOf(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t w = (DaysFromCivil(year, month, day) + 4) % 7;
    // The remainder can be negative before 1970: 1969-12-27 is day -5, so -1 becomes 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

bool IsValidDateTime(const LocalDateTime& t) {
    // The month has to pass before DaysInMonth uses it as an index.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
           t.second < 60;
}

std::string WallClock::ShortDateText() const {
    const LocalDateTime t = Now();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.month, t.day, t.year);
    return text;
}

LocalDateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second reads as the last ordinary second of its minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.weekday = WeekdayOf(t.year, t.month, t.day);
    return t;
}

double SystemClock::UniversalSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

SimulatedClock::SimulatedClock(const LocalDateTime& start, int utcOffsetSeconds)
    : utcOffsetSeconds_(utcOffsetSeconds) {
    if (!Set(start)) localSeconds_ = 0.0;
}

LocalDateTime SimulatedClock::Now() const { return FromLocalSeconds(localSeconds_); }

double SimulatedClock::UniversalSeconds() const {
    return localSeconds_ - static_cast<double>(utcOffsetSeconds_);
}

void SimulatedClock::Advance(double seconds) {
    // A NaN or infinity would stay in the sum through every later move, and could not be converted
    // to whole seconds in Now.
    if (!std::isfinite(seconds)) {
        Log::Warning("clock: ignored a move by a non-finite number of seconds");
        return;
    }
    localSeconds_ += seconds;
}

bool SimulatedClock::Set(const LocalDateTime& t) {
    if (!IsValidDateTime(t)) {
        Log::Error("clock: ignored an impossible date-time ", t.year, "-", t.month, "-", t.day, " ",
                   t.hour, ":", t.minute, ":", t.second);
        return false;
    }
    localSeconds_ = ToLocalSeconds(t);
    return true;
}

std::optional<LocalDateTime> SimulatedClock::ParseIso(std::string_view text) {
    // The length is tested first, which keeps the fixed positions below within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    LocalDateTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (!IsValidDateTime(t)) return std::nullopt;
    t.weekday = WeekdayOf(t.year, t.month, t.day);
    return t;
}

}  // namespace hf
