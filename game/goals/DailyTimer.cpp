#include "game/goals/DailyTimer.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/World.h"
#include "platform/services/WallClock.h"

namespace hf::game {

namespace {

double UniversalNow(World& world) {
    const WallClock* clock = world.services().clock;
    return clock != nullptr ? clock->UniversalSeconds() : 0.0;
}

void AppendTwoDigits(std::string& out, std::int64_t v) {
    if (v < 10) out += '0';
    out += std::to_string(v);
}

}  // namespace

std::string DailyTimer::FormatCountdown(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // negative and NaN read as zero
    // Whole seconds, after rounding away the clock's sub-millisecond noise so an exact second
    // never shows as the one before.
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    const std::int64_t total = ms / 1000;
    std::string out;
    AppendTwoDigits(out, (total / 3600) % 24);
    out += ':';
    AppendTwoDigits(out, (total / 60) % 60);
    out += ':';
    AppendTwoDigits(out, total % 60);
    return out;
}

void DailyTimer::Start() {
    startTime = UniversalNow(world());
    deneme();
    Refresh();
}

void DailyTimer::deneme() {
    const WallClock* clock = world().services().clock;
    if (clock == nullptr) return;
    const LocalDateTime now = clock->Now();
    // From the current minute to the next local midnight; the seconds are left out on purpose.
    oneDay =
        static_cast<double>(23 - now.hour) * 3600.0 + static_cast<double>(60 - now.minute) * 60.0;
}

void DailyTimer::Update() { Refresh(); }

void DailyTimer::Refresh() {
    const double now = UniversalNow(world());
    currentTime = now - startTime;
    const double remaining = oneDay - currentTime;
    if (currentTime >= oneDay) startTime = now;  // the same span counts down again
    timer = FormatCountdown(remaining);
}

}  // namespace hf::game
