#pragma once
// The desktop main loop: a window, the renderer and a world. Each frame: poll the window, feed the
// finger, step the world (not while paused), draw, swap, then sleep to the world's target frame
// rate (no busy wait). A frame that shows exactly what is already on screen (a paused game, a
// still menu) is not drawn again, so an idle window costs little. S saves "Screenshot.png"; closing
// the window saves the store and returns.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/World.h"

namespace hf {

class DesktopScreenshot;

struct DesktopRunOptions {
    WindowOptions window;
    /// Quit after this many frames; 0 or less runs until the window closes.
    std::int64_t frames = 0;
    /// Where the last frame is saved as PNG on exit; empty for none.
    std::string screenshotPath;
    /// Print the start-up and per-frame timings at exit.
    bool stats = false;
    /// When the process started, for the start-to-first-frame figure.
    std::chrono::steady_clock::time_point launchTime = std::chrono::steady_clock::now();
    /// Steps the world one frame of `wallSeconds`; by default world.Step. The app passes its
    /// runner's step so its clocks advance with the world.
    std::function<void(float wallSeconds)> stepFrame;
    /// Runs once every frame after the step, paused or not (the app feeds its sound device
    /// here, silent while paused).
    std::function<void(bool paused)> afterStep;
    /// The screenshot service the world's services hold, whose captures the loop writes once
    /// their frame is drawn; null when the world has none of this window's (the S key still
    /// saves).
    DesktopScreenshot* screenshots = nullptr;
};

struct DesktopRunStats {
    double startToFirstFrameMs = 0.0;
    std::int64_t frames = 0;
    double meanCpuMs = 0.0;  // work on the main thread per frame: input, step, collect, draw calls
    double p95CpuMs = 0.0;
    double maxCpuMs = 0.0;
    double meanStepMs = 0.0;     // of which: the world's step
    double meanCollectMs = 0.0;  // gathering the frame's meshes and interface
    double meanDrawMs = 0.0;     // issuing the GL calls (a software GL rasterises inside them)
    double meanFrameMs = 0.0;    // wall time per frame, sleep and swap included
    int drawCalls = 0;           // of the last frame drawn
    int mostDrawCalls = 0;       // of any frame drawn (the shadow pass included)
    /// Frames actually drawn and shown; a frame the same as the one on screen is skipped.
    std::int64_t framesDrawn = 0;
};

/// Runs until the window closes or the frame count is reached. Returns the exit status: 0, or 2
/// when no window could be opened (no display, no GL).
int RunDesktop(World& world, const DesktopRunOptions& options, DesktopRunStats* statsOut = nullptr);

/// The one-paragraph summary printed by --stats.
std::string FormatStats(const DesktopRunStats& stats);

}  // namespace hf
