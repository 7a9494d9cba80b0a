#pragma once
// Every animator parameter the game sets or reads, written once and interned at start-up, so
// setting one in a frame compares integers and builds no string.

#include "platform/engine/Animator.h"

namespace hf::game::anim {

// --- the character in cover --------------------------------------------------------------------
inline const AnimatorParam Right{"right"};
inline const AnimatorParam Left{"left"};
inline const AnimatorParam LeanShoot{"LeanShoot"};
inline const AnimatorParam LeanDownIdle{"LeanDownIdle"};
inline const AnimatorParam Run{"run"};
inline const AnimatorParam Grenade{"grenade"};
inline const AnimatorParam Dead{"dead"};
inline const AnimatorParam Respawn{"respawn"};
inline const AnimatorParam Win{"win"};
inline const AnimatorParam DanceSelectId{"DanceSelectId"};
inline const AnimatorParam ChangeLayer{"ChangeLayer"};

// --- enemies and the boss ------------------------------------------------------------------------
inline const AnimatorParam Attack{"attack"};
inline const AnimatorParam Walk{"walk"};
inline const AnimatorParam Die{"die"};

// --- interface -----------------------------------------------------------------------------------
inline const AnimatorParam OpenShop{"OpenShop"};
inline const AnimatorParam Appear{"Appear"};
inline const AnimatorParam Start{"Start"};
inline const AnimatorParam IsOpen{"isOpen"};
inline const AnimatorParam IsDown{"isDown"};
inline const AnimatorParam Active{"Active"};

}  // namespace hf::game::anim
