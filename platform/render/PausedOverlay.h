#pragma once
// The pause screen drawn over a frame: the whole frame dimmed, "Paused" and a line saying how to
// resume, on top of everything already in the scene. Each front end says its own way back in.

#include <string>
#include <string_view>

#include "platform/render/RenderScene.h"

namespace hf {

/// Appends the dimming and the two lines to `scene.ui`; `resumeHint` is the second line.
void AddPausedOverlay(RenderScene& scene, std::string_view resumeHint);

}  // namespace hf
