#pragma once
// Turns a projectile's drawn tracer along the way its body flies, so a bullet reads as a streak
// with a short trail, and flashes at the muzzle when the bullet starts showing and sparks where
// it ends. It writes only the tracer mesh's own rotation and the shared shot effects.

#include "platform/engine/Component.h"

namespace hf {
class Rigidbody;
}

namespace hf::game {

class TracerLook : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const Rigidbody* body_ = nullptr;
    bool flashed_ = false;
    bool flew_ = false;
};

}  // namespace hf::game
