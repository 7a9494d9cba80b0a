#pragma once
// What an articulated figure shows. The game decides it (from its own animation state) and puts
// it on the figure's Animator; the renderer only draws it.

#include <cstdint>

namespace hf {

enum class FigurePose : std::uint8_t {
    Stand,
    Crouch,
    LeanShoot,
    LeanLeft,
    LeanRight,
    Aim,
    Walk,
    Run,
    Dance,
    Dead,
    /// Aim with the gun held low, for the boss's larger figure.
    AimLow,
};

}  // namespace hf
