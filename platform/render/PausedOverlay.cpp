/*
 * Covers the viewport with 55% black, then adds two lines of text in bands given in reference
 * units, 0 to 1080 across, so their place and size follow the window.
 */
#include "platform/render/PausedOverlay.h"

namespace hf {

void AddPausedOverlay(RenderScene& scene, std::string_view resumeHint) {
    const UiViewport& v = scene.viewport;
    scene.AddRect(v.viewOffset, v.viewOffset + v.viewSize, {0.0f, 0.0f, 0.0f, 0.55f});
    scene.AddText("Paused", v.ReferenceToWindow({0.0f, 760.0f}),
                  v.ReferenceToWindow({1080.0f, 960.0f}), 140.0f * v.scale,
                  {1.0f, 1.0f, 1.0f, 1.0f});
    scene.AddText(resumeHint, v.ReferenceToWindow({0.0f, 980.0f}),
                  v.ReferenceToWindow({1080.0f, 1080.0f}), 56.0f * v.scale,
                  {0.85f, 0.85f, 0.85f, 1.0f});
}

}  // namespace hf
