#pragma once
// A line or block of text inside its rectangle. Header only: the renderer lays it out, and again
// only when the text, its sizes or its rectangle's size change (see TextLayoutCache).

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace hf {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    /// Reference units (pixels of the 1080 x 1920 layout).
    float fontSize = 40.0f;
    /// A text too long for its box shrinks, never below this (reference units; 0: no bound),
    /// then wraps at spaces, then ends in "..." (the renderer lays it out).
    float minFontSize = 0.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace hf
