/*
 * Fits the design layout into the window less its margins, choosing the scale from the width on
 * tall areas and from the height on wide ones.
 */
#include "platform/ui/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
float Margin(float m) { return std::isfinite(m) ? std::max(m, 0.0f) : 0.0f; }
}  // namespace

ScreenFit ScreenFit::Of(int windowWidth, int windowHeight, ScreenInsets safe) {
    ScreenFit fit;
    const float left = Margin(safe.left), top = Margin(safe.top);
    const float w = static_cast<float>(windowWidth) - left - Margin(safe.right);
    const float h = static_cast<float>(windowHeight) - top - Margin(safe.bottom);
    if (windowWidth <= 0 || windowHeight <= 0 || !(w >= 1.0f) || !(h >= 1.0f)) {
        fit.scale = 0.0f;
        fit.canvasSize = Vec2(0.0f);
        return fit;
    }
    // Compares the proportions without dividing. A 1080 x 2340 area lands here: scale 1, canvas
    // 1080 x 2340.
    if (h * kDesignWidth >= w * kDesignHeight) {
        fit.scale = w / kDesignWidth;
        fit.canvasSize = Vec2(kDesignWidth, h / fit.scale);
        fit.offset = Vec2(left, top);
    } else {
        fit.scale = h / kDesignHeight;
        // A 1920 x 1080 window without margins has scale 0.5625 and a layout 607.5 pixels wide;
        // the bar of 656.25 is floored to 656.
        fit.offset = Vec2(left + std::floor(0.5f * (w - kDesignWidth * fit.scale)), top);
    }
    return fit;
}

}  // namespace hf
