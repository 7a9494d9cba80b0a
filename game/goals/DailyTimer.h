#pragma once
// The countdown shown on tomorrow's daily-quest card: the time from the minute the scene started
// to the next local midnight, counted down on the universal clock and started over when it runs
// out. The text is "HH:MM:SS", each part at least two digits.

#include <string>

#include "platform/engine/Component.h"

namespace hf::game {

class DailyTimer : public Behaviour {
public:
    /// Universal seconds when the count started.
    double startTime = 0.0;
    /// Seconds since startTime.
    double currentTime = 0.0;
    /// Seconds to count down.
    double oneDay = 0.0;
    /// The countdown text, read every frame by the daily-quest panel.
    std::string timer;

    void Start() override;
    void Update() override;

    /// Sets oneDay from the local clock: (23 - hour) hours plus (60 - minute) minutes.
    void deneme();

    /// "{0:00}:{1:00}:{2:00}" of a span's hours (whole days dropped), minutes and seconds;
    /// negative spans read as zero.
    static std::string FormatCountdown(double seconds);

private:
    void Refresh();
};

}  // namespace hf::game
