#pragma once
// The device's wall clock: local date and time, the short date text and universal time. The
// daily features and the advert pacing read it; tests and the headless runner use SimulatedClock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hf {

/// A local calendar date and time. `weekday` is 0 for Sunday to 6 for Saturday.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;
    bool operator==(const LocalDateTime&) const = default;
};

/// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
/// 0 for Sunday to 6 for Saturday.
int WeekdayOf(int year, int month, int day);
/// Whether the fields name a real date and time (seconds 0 to 59); `weekday` is not checked.
bool IsValidDateTime(const LocalDateTime& t);

class WallClock {
public:
    virtual ~WallClock() = default;
    /// The local date and time now.
    virtual LocalDateTime Now() const = 0;
    /// The short date form of today, month/day/year with two-digit month and day: "12/22/2026".
    virtual std::string ShortDateText() const;
    /// UTC seconds since the epoch.
    virtual double UniversalSeconds() const = 0;
};

/// The real clock in the device's time zone.
class SystemClock final : public WallClock {
public:
    LocalDateTime Now() const override;
    double UniversalSeconds() const override;
};

/// A clock that moves only when told. Local time is UTC plus `utcOffsetSeconds`.
class SimulatedClock final : public WallClock {
public:
    explicit SimulatedClock(const LocalDateTime& start, int utcOffsetSeconds = 0);

    LocalDateTime Now() const override;
    double UniversalSeconds() const override;

    /// Moves the clock by `seconds` (backwards when negative, as a device clock may). A
    /// non-finite amount is ignored with one warning.
    void Advance(double seconds);
    /// Jumps to a local date-time; an impossible one is ignored with one error line (false).
    /// The weekday is always computed from the date, whatever `t.weekday` says.
    bool Set(const LocalDateTime& t);

    /// Parses "YYYY-MM-DDTHH:MM:SS" exactly, rejecting impossible dates and times.
    static std::optional<LocalDateTime> ParseIso(std::string_view text);

private:
    /// Local seconds since 1970-01-01T00:00:00 local (fractions kept for Advance).
    double localSeconds_ = 0.0;
    int utcOffsetSeconds_ = 0;
};

}  // namespace hf
