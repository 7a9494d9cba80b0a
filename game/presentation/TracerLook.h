#pragma once
// Turns a projectile's drawn tracer along the way its body flies, so a bullet reads as a streak
// with a short trail. It writes only the tracer mesh's own rotation.

#include "platform/engine/Component.h"

namespace hf {
class Rigidbody;
}

namespace hf::game {

class TracerLook : public Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    const Rigidbody* body_ = nullptr;
};

}  // namespace hf::game
