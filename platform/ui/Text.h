#pragma once
// A line or block of text inside its rectangle. Header only: the renderer lays it out.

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
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace hf
