#pragma once
// Anchored rectangles of the interface. Every interface element carries a RectTransform next to
// its object's Transform; the object hierarchy is the layout hierarchy.
//
// Canvas space: reference units of the portrait layout (1080 x 1920 by design, taller on a
// taller screen: see Canvas), origin at the bottom left of the canvas, y up. UiModule maps it to
// screen pixels (origin top left, y down).
//
// Layout contract (per element, relative to the nearest ancestor RectTransform, or the canvas):
// - size = parent size * (anchorMax - anchorMin) + sizeDelta;
// - the element's pivot sits at its anchor reference point (the anchors' rectangle at `pivot`)
//   plus anchoredPosition;
// - the object's Transform holds the position: its local x, y are the pivot's offset from the
//   parent's pivot, so transform tweens move interface elements too. anchoredPosition is derived
//   from it, and resizing a parent keeps the local position. Local scale scales the rectangle
//   (and its children) about the pivot; rotation is ignored for layout and hit tests.
// - An object carrying a Canvas is the root: its rectangle is the whole canvas.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {

class Canvas;

/// An axis-aligned rectangle; `min` holds the smaller coordinates on both axes.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static UiRect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// Edges included, so touches on the border of two rectangles land on both.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    RectTransform() { SetWantsFrameHooks(false); }

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Changes the anchors and keeps anchoredPosition.
    void SetAnchors(Vec2 min, Vec2 max);

    /// The rectangle's size in its own units (before any scale).
    Vec2 size() const;
    /// The rectangle in canvas space, scales of the element and its parents applied.
    UiRect CanvasRect() const;

    /// The canvas this element belongs to (the nearest ancestor with a Canvas), or nullptr.
    Canvas* canvas() const;
    /// The nearest ancestor's RectTransform, or nullptr at the canvas root.
    RectTransform* parentRect() const;

private:
    bool IsCanvasRoot() const;
    /// The size of the canvas this element hangs under (the design size without one).
    Vec2 RootSize() const;
    /// The anchor reference point in the parent's own space (origin at the parent's pivot).
    Vec2 AnchorReference() const;
};

}  // namespace hf
