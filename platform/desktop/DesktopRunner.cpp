/*
 * Runs the game in a desktop window until it closes or the requested number of frames is done.
 * Each pass polls the window, turns its events into touch and pause state, steps the world unless
 * paused, collects a scene and draws it only if it differs from the one on screen or must be
 * saved. Screenshots are read before the buffers are swapped, and the pass ends with a sleep to
 * the target rate. Timings gathered on the way become the statistics at the end.
 */
#include "platform/desktop/DesktopRunner.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopScreenshot.h"
#include "platform/engine/KeyboardInput.h"
#include "platform/engine/TouchInput.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/PausedOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiModule.h"

namespace hf {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

// snprintf cuts a line that would not fit the buffer instead of running past its end.
std::string FormatStats(const DesktopRunStats& s) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "stats: start to first frame %.1f ms; %lld frames; cpu per frame mean %.3f ms, "
                  "p95 %.3f ms, max %.3f ms (step %.3f, collect %.3f, draw calls issued %.3f); "
                  "frame mean %.2f ms; %lld frames drawn; draw calls %d (at most %d)",
                  s.startToFirstFrameMs, static_cast<long long>(s.frames), s.meanCpuMs, s.p95CpuMs,
                  s.maxCpuMs, s.meanStepMs, s.meanCollectMs, s.meanDrawMs, s.meanFrameMs,
                  static_cast<long long>(s.framesDrawn), s.drawCalls, s.mostDrawCalls);
    return line;
}

// Returns 2 when the window or renderer cannot start, before any frame has run and with `statsOut`
// untouched; otherwise 0.
int RunDesktop(World& world, const DesktopRunOptions& options, DesktopRunStats* statsOut) {
    auto window = DesktopWindow::Open(options.window);
    if (!window) return 2;
    Renderer renderer;
    if (!renderer.Init(DesktopWindow::ProcLookup())) {
        Log::Error("Window: the renderer cannot start on this GL");
        return 2;
    }
    TouchInput& touch = world.Module<TouchInput>();
    UiModule& ui = world.Module<UiModule>();
    DesktopInput input;
    // A window that opens with focus may never report gaining it, and without this note its first
    // loss of focus would not pause.
    if (window->focused()) input.NoteFocused();
    SceneCollector collector;
    RenderScene scene;
    KeyboardInput& keyboard = world.Module<KeyboardInput>();
    DesktopScreenshot* const screenshots = options.screenshots;
    // A caller's stepFrame replaces world.Step entirely, so it has to advance the world itself.
    const auto step = options.stepFrame ? options.stepFrame : [&world](float s) { world.Step(s); };

    DesktopRunStats stats;
    std::vector<double> cpu;
    double stepSum = 0.0, collectSum = 0.0, drawSum = 0.0;
    std::uint64_t shown = 0;  // fingerprint of the frame on screen
    int shownWidth = 0, shownHeight = 0;
    Clock::time_point previous = Clock::now();
    Clock::time_point deadline = previous;
    const Clock::time_point loopStart = previous;
    std::int64_t frame = 0;
    while (!window->ShouldClose()) {
        const Clock::time_point frameStart = Clock::now();
        window->PollEvents();
        const WindowEvents events = window->TakeEvents();
        int w = window->framebufferWidth();
        int h = window->framebufferHeight();
        ui.SetScreenSize(w, h);
        keyboard.SetHeld(KeyCode::S, window->keyHeld(KeyCode::S));
        keyboard.SetHeld(KeyCode::Escape, window->keyHeld(KeyCode::Escape));
        // A full-screen advert takes the mouse: its close button closes it, and the game sees
        // the finger lifted until it goes.
        auto* ads = dynamic_cast<SimulatedAdNetwork*>(world.services().ads);
        const SimulatedAdScreen advert = ads != nullptr ? ads->screen() : SimulatedAdScreen{};
        // While paused, the other branch gets the real mouse, so a click resumes the game and does
        // not press the advert's close button.
        if (advert.kind != SimulatedAdScreen::Kind::None && !input.paused()) {
            const UiRect close = AdCloseRect(advert, UiViewport::Fit(w, h));
            if (events.pressed && close.Contains(window->cursor())) ads->Close();
            WindowEvents withoutMouse = events;
            withoutMouse.pressed = false;
            // Reports a release if a touch is held, and the call below passes the button as up, so
            // DesktopInput lifts the finger. Escape and focus events stay in the copy, so pausing
            // still works during an advert.
            withoutMouse.released = touch.held();
            input.Apply(withoutMouse, window->cursor(), false, touch);
        } else {
            input.Apply(events, window->cursor(), window->buttonHeld(), touch);
        }

        const float wall =
            static_cast<float>(std::chrono::duration<double>(frameStart - previous).count());
        // Updated on paused frames too; otherwise the first step after resuming would cover the
        // whole pause.
        previous = frameStart;
        // While paused the game clock stands still: the world is not stepped at all.
        const Clock::time_point stepStart = Clock::now();
        if (!input.paused()) step(frame == 0 ? 0.0f : wall);
        // Read after the step, so a pause asked for during it already shows in this frame: the
        // scene is collected with no elapsed time and gets the overlay.
        if (ui.TakePauseRequest()) input.SetPaused(true, touch);
        if (options.afterStep) options.afterStep(input.paused());
        const Clock::time_point drawStart = Clock::now();
        stepSum += Ms(drawStart - stepStart);

        w = window->framebufferWidth();
        h = window->framebufferHeight();
        collector.Collect(world, w, h, scene, input.paused() ? 0.0f : world.time().deltaTime);
        if (input.paused()) AddPausedOverlay(scene, "Click to resume");
        const Clock::time_point collected = Clock::now();
        collectSum += Ms(collected - drawStart);
        ++frame;
        // `frame` already counts this pass, so a limit of 1 stops after one frame. A limit of 0 or
        // less runs until the window closes.
        const bool last = options.frames > 0 && frame >= options.frames;
        // A frame to be saved is always drawn: the picture is read back from the frame just drawn.
        const bool captures = screenshots != nullptr && screenshots->requested();
        const bool saving =
            captures || events.screenshotKey || (last && !options.screenshotPath.empty());
        const std::uint64_t fingerprint = SceneFingerprint(scene);
        // The first frame is always drawn, since nothing is on screen to compare with. A new size
        // or a refresh event forces a redraw even if the scene is the same.
        const bool same = frame > 1 && fingerprint == shown && w == shownWidth &&
                          h == shownHeight && !events.refresh;
        const bool draw = !same || saving;
        if (draw) {
            renderer.Render(scene, w, h);
            shown = fingerprint;
            shownWidth = w;
            shownHeight = h;
            ++stats.framesDrawn;
        }
        // Includes the fingerprint, so it is not zero on frames that are not drawn.
        drawSum += Ms(Clock::now() - collected);
        // Taken before screenshots, swap and sleep, so waiting for the display does not count as
        // CPU time.
        cpu.push_back(Ms(Clock::now() - frameStart));

        // The game's own screenshot key handler asks the service; without one in the scene the
        // S key still saves the frame.
        if (captures) {
            // Saving comes before SwapBuffers, after which the back buffer's contents are no
            // longer defined.
            screenshots->WritePending(renderer, *window);
        } else if (events.screenshotKey) {
            DesktopScreenshot::SaveFrame(renderer, *window, "Screenshot.png");
        }
        if (last && !options.screenshotPath.empty()) {
            DesktopScreenshot::SaveFrame(renderer, *window, options.screenshotPath);
        }
        // Without a new drawing there is nothing to swap, and the last picture stays up.
        if (draw) {
            window->SwapBuffers();
            stats.drawCalls = renderer.stats().drawCalls;
            stats.mostDrawCalls = std::max(stats.mostDrawCalls, stats.drawCalls);
        }
        if (frame == 1) stats.startToFirstFrameMs = Ms(Clock::now() - options.launchTime);
        if (last) break;

        // Sleep to the target rate; vsync may already have waited, then this returns at once.
        const int fps = world.time().targetFrameRate;
        if (fps > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            // Moves on from the last deadline, not from now, so small oversleeps do not add up.
            deadline += period;
            const Clock::time_point now = Clock::now();
            // At 50 frames a second the period is 20 ms. With the deadline at 120 ms and the time
            // 130, it is kept and the next one is 140; at 150 it is over a period late and
            // restarts from 150.
            if (deadline < now - period) deadline = now;  // fell behind: do not try to catch up
            std::this_thread::sleep_until(deadline);
        }
    }

    if (KeyValueStore* store = world.services().store) store->Save();

    stats.frames = frame;
    // A window closed before its first frame leaves the averages at 0 and avoids dividing by zero.
    if (!cpu.empty()) {
        double sum = 0.0;
        for (double c : cpu) sum += c;
        stats.meanCpuMs = sum / static_cast<double>(cpu.size());
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        // With 200 frames this takes index 190 of the sorted times.
        stats.p95CpuMs = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        stats.maxCpuMs = sorted.back();
        // Wall time over the whole loop, so unlike the CPU mean it includes swaps and sleeps.
        stats.meanFrameMs = Ms(Clock::now() - loopStart) / static_cast<double>(frame);
        const auto n = static_cast<double>(cpu.size());
        stats.meanStepMs = stepSum / n;
        stats.meanCollectMs = collectSum / n;
        stats.meanDrawMs = drawSum / n;
    }
    if (options.stats) std::printf("%s\n", FormatStats(stats).c_str());
    if (statsOut != nullptr) *statsOut = stats;
    return 0;
}

}  // namespace hf
