#pragma once
// Where the interface sits on a screen of any shape. The layout is designed 1080 reference units
// wide and 1920 tall; on the screen it fills the safe area (the screen less the notch, rounded
// corners and home bar the page reports; the whole window on a desktop):
// - a safe area taller than 9:16 (every current phone) keeps the layout's width and scale and
//   grows the canvas taller, so elements pinned to an edge follow the screen's edge while the
//   rest keeps its place around the centre;
// - a wider one (a desktop window) keeps 1080 x 1920, scaled to the safe area's height and
//   centred, with bars beside it.

#include "platform/core/Math.h"

namespace hf {

/// The screen's unsafe margins in window pixels; negative or non-finite values count as 0.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

struct ScreenFit {
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    /// The canvas's top left corner in window pixels.
    Vec2 offset{0.0f};
    /// Window pixels per reference unit; 0 for an empty screen.
    float scale = 1.0f;
    /// The canvas in reference units: 1080 wide, at least 1920 tall.
    Vec2 canvasSize{kDesignWidth, kDesignHeight};

    /// The fit for a window; a zero or negative size (a minimised window), or insets that leave
    /// nothing, give an empty fit.
    static ScreenFit Of(int windowWidth, int windowHeight, ScreenInsets safe = {});

    /// The canvas's size on the screen, window pixels.
    Vec2 screenSize() const { return canvasSize * scale; }
    bool empty() const { return !(scale > 0.0f); }

    bool operator==(const ScreenFit&) const = default;
};

}  // namespace hf
