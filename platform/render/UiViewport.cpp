#include "platform/render/UiViewport.h"

#include <algorithm>
#include <cmath>

namespace hf {

UiViewport UiViewport::Fit(int windowWidth, int windowHeight) {
    UiViewport v;
    if (windowWidth <= 0 || windowHeight <= 0) {
        v.offset = Vec2(0.0f);
        v.size = Vec2(0.0f);
        v.scale = 0.0f;
        return v;
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    v.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    // Whole pixels, so the GL viewport and the interface agree exactly.
    v.size = {std::round(kReferenceWidth * v.scale), std::round(kReferenceHeight * v.scale)};
    v.size = glm::min(v.size, Vec2(w, h));
    v.offset = {std::floor(0.5f * (w - v.size.x)), std::floor(0.5f * (h - v.size.y))};
    return v;
}

}  // namespace hf
