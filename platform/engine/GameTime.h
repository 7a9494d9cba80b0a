#pragma once
// The game clock. Every frame the front end reports the wall-clock time that passed; the clock
// scales it by `timeScale` and the physics step runs at a fixed 0.02 game seconds from an
// accumulator, with a cap on catch-up steps so a long stall does not snowball.

#include <cstdint>

namespace hf {

struct GameTime {
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A frame longer than this (wall clock) counts as this long: after a stall the game slows
    /// down rather than running many physics steps in one frame.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int kMaxStepsPerFrame = 17;

    float timeScale = 1.0f;
    /// Scaled seconds of this frame (inside a physics step: the fixed step).
    float deltaTime = 0.0f;
    /// Wall-clock seconds of this frame, unaffected by timeScale.
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    /// Scaled game seconds since the world started.
    double time = 0.0;
    /// Wall-clock seconds since the world started.
    double unscaledTime = 0.0;
    /// Game seconds simulated by physics steps so far.
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    /// Frames per second the front end aims for; 0 or less means "as fast as the display".
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

}  // namespace hf
