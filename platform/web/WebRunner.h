#pragma once
// The browser main loop: a WebGL2 canvas through GLFW, the renderer and a world, run by the
// browser's animation frames (emscripten_set_main_loop, never a blocking loop). Each frame: fit
// the canvas to the page at the device pixel ratio, feed the finger, step the world (not while
// paused), draw, publish the page's status. The pause follows the desktop's rules, with the
// page hidden or unfocused as the focus loss and its return as the focus gain.

#include <functional>

#include "platform/engine/World.h"
#include "platform/web/WebPage.h"

namespace hf {
class SimulatedAdNetwork;
}

namespace hf::web {

struct WebRunOptions {
    /// Steps the world one frame of `wallSeconds`; by default world.Step.
    std::function<void(float wallSeconds)> stepFrame;
    /// Runs once every frame after the step, paused or not (the page feeds its sound here).
    std::function<void(bool paused)> afterStep;
    /// The simulated ad network whose advert takes the finger (its close button closes it), or
    /// null. The renderer draws the world's own network.
    SimulatedAdNetwork* ads = nullptr;
    /// Fills the game's part of the status (level, shots, game state) each frame.
    std::function<void(WebStatus&)> fillStatus;
};

/// Opens the canvas and hands the loop to the browser; returns only when no WebGL2 context
/// could be made (false, after telling the page). `world` must live as long as the page.
bool RunWeb(World& world, WebRunOptions options);

}  // namespace hf::web
