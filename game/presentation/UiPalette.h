#pragma once
// The interface's own colours, in one place for the prefabs that build the panels and for the
// looks that recolour them while they show.

#include "platform/core/Math.h"

namespace hf::game {

/// The colour of the game's tappable buttons, and of a shop tab when it is chosen.
inline constexpr Vec4 kUiButtonColor{0.95f, 0.7f, 0.1f, 1.0f};
/// The dark ink of button labels and icons on the button colour.
inline constexpr Vec4 kUiInk{0.16f, 0.1f, 0.04f, 1.0f};
/// The pale ink of labels and icons on the dark cards and tabs.
inline constexpr Vec4 kUiLight{0.92f, 0.94f, 1.0f, 1.0f};
/// The face of a button that pays for its offer with a rewarded video.
inline constexpr Vec4 kUiVideoColor{0.3f, 0.75f, 0.4f, 1.0f};

}  // namespace hf::game
