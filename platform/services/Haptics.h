#pragma once
// The haptics facility: a short selection pulse on button presses and hits.

namespace hf {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void SelectionPulse() = 0;
};

/// Devices without haptics, and the default.
class NullHaptics final : public Haptics {
public:
    void SelectionPulse() override {}
};

/// Counts pulses, for tests.
class RecordingHaptics final : public Haptics {
public:
    void SelectionPulse() override { ++pulses; }
    int pulses = 0;
};

}  // namespace hf
