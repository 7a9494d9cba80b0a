#pragma once
// The portrait reference layout (1080 x 1920) fitted into a window of any shape: scaled to fit
// whole, centred, with bars on the two long sides (letterboxing or pillarboxing).

#include "platform/core/Math.h"

namespace hf {

struct UiViewport {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// The game area in window pixels (origin top left).
    Vec2 offset{0.0f};
    Vec2 size{kReferenceWidth, kReferenceHeight};
    /// Window pixels per reference unit.
    float scale = 1.0f;

    /// The fit for a window; a zero or negative size (a minimised window) gives an empty area.
    static UiViewport Fit(int windowWidth, int windowHeight);

    Vec2 ReferenceToWindow(Vec2 reference) const { return offset + reference * scale; }
    Vec2 WindowToReference(Vec2 window) const {
        return scale > 0.0f ? (window - offset) / scale : Vec2(0.0f);
    }
    bool empty() const { return !(size.x >= 1.0f && size.y >= 1.0f); }
};

}  // namespace hf
