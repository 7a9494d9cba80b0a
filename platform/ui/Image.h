#pragma once
// An image: a sprite tinted by a colour, optionally filled only in part (gauges, bars, timers).

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace hf {

/// A sprite by the name its builder gives it; empty draws a plain rectangle of the colour.
using SpriteId = std::string;

class Image : public Graphic {
public:
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

    SpriteId sprite;
    /// Whether the fill amount applies (a "filled" image) or the whole sprite shows.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0: from the left / bottom / top (radial); 1: from the right / top / the other way.
    int fillOrigin = 0;
    /// A cell of the world's PictureBook drawn in place of the sprite, in its own colours
    /// (`color`'s alpha fades it); the sprite, tinted by `color`, shows where no picture was
    /// drawn (no renderer, or no offscreen drawing on this GL). -1 for none.
    int picture = -1;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1, NaN taken as 0, silently: the gauges feed it raw sums every step.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace hf
