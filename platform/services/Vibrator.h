#pragma once
// The device vibrator: one standard-length vibration per call.

namespace hf {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate() = 0;
};

/// Devices without a vibrator, and the default.
class NullVibrator final : public Vibrator {
public:
    void Vibrate() override {}
};

/// Counts vibrations, for tests.
class RecordingVibrator final : public Vibrator {
public:
    void Vibrate() override { ++vibrations; }
    int vibrations = 0;
};

}  // namespace hf
