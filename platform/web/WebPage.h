#pragma once
// The page around the game: the canvas's size in device pixels, the page's life events (hidden,
// shown, focus), the touch position fix for GLFW, the loading indicator and the read-only status
// object `window.holdfire.status` that tests and tools read. Only this file talks to the page's
// JavaScript; the rest of the web front end is plain C++.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ScreenFit.h"

namespace hf::web {

/// The canvas drawing buffer in device pixels: its CSS size times the device pixel ratio, and
/// the parts of it outside the screen's safe area (notch, rounded corners, home bar).
struct CanvasSize {
    int width = 0;
    int height = 0;
    double pixelRatio = 1.0;
    ScreenInsets safe;
};

/// Page events since the last TakePageEvents(); edges are kept so a hide and show that both fall
/// between two frames still count.
struct PageEvents {
    bool hidden = false;
    bool shown = false;
    bool focusLost = false;
    bool focusGained = false;
};

/// What the page publishes each frame.
struct WebStatus {
    std::string scene;
    int buildIndex = -1;
    std::int32_t level = 0;
    std::int64_t shots = 0;
    int gameState = -1;  // GameState of the scene's game manager; -1 when there is none
    bool paused = false;
    double gameTime = 0.0;
    std::int64_t frames = 0;
    double frameWorkMs = 0.0;  // main-thread work of the last frame: input, step, draw
    std::string advert;        // "", "interstitial", "rewarded" or "consent"
    bool banner = false;
    std::int64_t exposedFrames = 0;  // frames the character stood out of cover, since the start
    bool audio = false;              // the sound device plays and the page lets it be heard
    bool danger =
        false;  // what a player sees of danger: an opponent's raised gun or a bullet flying
};

/// Hooks the page's visibility and focus events and the touch position fix. Call once before
/// the GLFW window is made, so the touch fix runs ahead of GLFW's own touch handlers.
void InstallPageHooks();
PageEvents TakePageEvents();
bool PageHidden();
/// Whether the page has the keyboard focus now.
bool PageFocused();

/// Sizes the drawing buffer to the canvas's CSS box at the device pixel ratio (only when that
/// changed) and returns it with the safe area's margins.
CanvasSize FitCanvas();

/// The loading indicator: `fraction` 0 to 1 with a short label.
void ReportLoading(double fraction, const char* label);
/// The first frame is on screen: the indicator goes away.
void ReportReady();
/// A message over the canvas that play cannot go on (no WebGL2, no content).
void ReportFatal(const std::string& message);

void PublishStatus(const WebStatus& status);

/// A button the player could tap now, in the canvas's device pixels (y down).
struct PageButton {
    std::string name;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};
/// Answers `window.holdfire.buttons()` (read-only: tests tap what the screen shows rather than a
/// fixed spot). `list` is called on the page's request, between frames.
void SetButtonSource(std::vector<PageButton> (*list)());

/// The value of `name` in the page address's query (`?bot=steady`), or "" when absent.
std::string PageQuery(const char* name);

/// Milliseconds from the page's navigation start (the browser's performance clock).
double NowMs();

}  // namespace hf::web
