#pragma once
// The portrait reference layout (1080 x 1920) fitted into a window of any shape: scaled to fit
// whole and centred. A window wider than the layout keeps bars beside it (a desktop window). A
// window taller than it (every current phone) has no bars: the 3D view fills the whole window,
// and its field of view widens vertically so the layout's part of the view stays as it was while
// more sky and ground show above and below the layout's part. The interface itself fills the
// screen's safe area (ScreenFit): on a taller window its canvases grow taller with it.

#include "platform/core/Math.h"
#include "platform/ui/ScreenFit.h"

namespace hf {

struct UiViewport {
    static constexpr float kReferenceWidth = ScreenFit::kDesignWidth;
    static constexpr float kReferenceHeight = ScreenFit::kDesignHeight;

    /// The game area in window pixels (origin top left).
    Vec2 offset{0.0f};
    Vec2 size{kReferenceWidth, kReferenceHeight};
    /// Window pixels per reference unit.
    float scale = 1.0f;
    /// Where the 3D view is drawn, in window pixels: the game area, or the whole window when the
    /// window is taller than the layout.
    Vec2 viewOffset{0.0f};
    Vec2 viewSize{kReferenceWidth, kReferenceHeight};
    /// Where the interface's canvases are drawn, in window pixels: the safe area, or the game
    /// area of a window wider than the layout.
    Vec2 interfaceOffset{0.0f};
    Vec2 interfaceSize{kReferenceWidth, kReferenceHeight};
    /// Window pixels per reference unit of the interface.
    float interfaceScale = 1.0f;

    /// The fit for a window with its unsafe margins; a zero or negative size (a minimised
    /// window) gives an empty area.
    static UiViewport Fit(int windowWidth, int windowHeight, ScreenInsets safe = {});

    Vec2 ReferenceToWindow(Vec2 reference) const { return offset + reference * scale; }
    Vec2 WindowToReference(Vec2 window) const {
        return scale > 0.0f ? (window - offset) / scale : Vec2(0.0f);
    }
    bool empty() const { return !(size.x >= 1.0f && size.y >= 1.0f); }
    /// The vertical field of view (degrees) of the 3D view for a camera whose field of view is
    /// `degrees` over the game area: the same view of the game area, extended to viewSize.
    float ViewFieldOfView(float degrees) const;
};

}  // namespace hf
