/*
 * Computes where the game area, the 3D view and the interface lie in the window, and widens the
 * camera's angle to match a taller view.
 */
#include "platform/render/UiViewport.h"

#include <algorithm>
#include <cmath>

namespace hf {

UiViewport UiViewport::Fit(int windowWidth, int windowHeight, ScreenInsets safe) {
    UiViewport v;
    const ScreenFit ui = ScreenFit::Of(windowWidth, windowHeight, safe);
    v.interfaceOffset = ui.offset;
    v.interfaceSize = ui.screenSize();
    v.interfaceScale = ui.scale;
    // The view fields default to the full reference size, so an empty window must clear them
    // explicitly.
    if (windowWidth <= 0 || windowHeight <= 0) {
        v.offset = Vec2(0.0f);
        v.size = Vec2(0.0f);
        v.scale = 0.0f;
        v.viewOffset = v.offset;
        v.viewSize = v.size;
        return v;
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    v.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    // Whole pixels, so the GL viewport and the interface agree exactly.
    v.size = {std::round(kReferenceWidth * v.scale), std::round(kReferenceHeight * v.scale)};
    // Rounding up could exceed the window by a fraction of a pixel.
    v.size = glm::min(v.size, Vec2(w, h));
    v.offset = {std::floor(0.5f * (w - v.size.x)), std::floor(0.5f * (h - v.size.y))};
    // Aspect ratios compared by cross-multiplying. A 1080 x 2400 window has scale 1 and offset (0,
    // 240), and its view covers all 2400 rows.
    const bool taller = h * kReferenceWidth > w * kReferenceHeight;
    v.viewOffset = taller ? Vec2(0.0f) : v.offset;
    v.viewSize = taller ? Vec2(w, h) : v.size;
    return v;
}

float UiViewport::ViewFieldOfView(float degrees) const {
    if (!(size.y >= 1.0f) || viewSize.y <= size.y) return degrees;
    const float half = glm::radians(glm::clamp(degrees, 1.0f, 179.0f)) * 0.5f;
    // Visible height grows with the tangent of the half angle, not the angle: 60 degrees over 1920
    // rows becomes about 71.6 over 2400.
    return glm::degrees(2.0f * std::atan(std::tan(half) * viewSize.y / size.y));
}

}  // namespace hf
