#pragma once
// A canvas: the root of one interface layout in reference units. Canvases are drawn in
// sortingOrder (higher on top); equal orders keep their creation order (later on top).
// A world-space canvas (health texts over enemies) is drawn by the renderer in the 3D scene and is
// never hit by the interface ray cast.
//
// A screen canvas is as large as the interface module's fit of the screen (ScreenFit): 1080 wide
// and 1920 tall by design, taller on a taller screen. Layouts are built against the design size;
// when the canvas takes its screen's size, and whenever that changes, every element under it
// keeps its anchored position, so an element anchored to an edge stays by that edge.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/ScreenFit.h"

namespace hf {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = ScreenFit::kDesignWidth;
    static constexpr float kReferenceHeight = ScreenFit::kDesignHeight;

    Canvas() { SetWantsFrameHooks(false); }

    int sortingOrder = 0;
    bool worldSpace = false;

    /// The canvas's rectangle in reference units.
    Vec2 size() const { return size_; }
    /// Resizes the canvas; every element under it keeps its anchored position.
    void SetSize(Vec2 size);

    /// Makes sure the world has its interface module, so clicks are dispatched, and takes the
    /// module's screen size (a screen canvas).
    void Awake() override;

private:
    Vec2 size_{kReferenceWidth, kReferenceHeight};
};

}  // namespace hf
