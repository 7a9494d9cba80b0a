#pragma once
// How getting hit looks, without touching a rule: when the character's death trigger fires, the
// frame's edges flash red and the view shakes briefly (the fall is the figure's own pose). With
// the stored "ReducedMotion" flag set, the shake is left out and the flash is softer.

#include "platform/engine/Component.h"

namespace hf {
class Animator;
class Camera;
}  // namespace hf

namespace hf::game {

class PlayerHitLook : public Behaviour {
public:
    static constexpr float kFlashSeconds = 0.6f;
    static constexpr float kShakeSeconds = 0.35f;
    /// The shake's reach at its start, world units.
    static constexpr float kShakeReach = 0.12f;

    void Start() override;
    void LateUpdate() override;

private:
    Animator* anim_ = nullptr;
    Camera* camera_ = nullptr;
    int hits_ = 0;
    float left_ = 0.0f;  // seconds since the hit, counting down from the flash's length
    bool reduced_ = false;
};

}  // namespace hf::game
