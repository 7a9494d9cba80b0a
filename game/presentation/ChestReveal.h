#pragma once
// How a chest of the chest room looks: closed, it shows only a padlock, so its coins stay a
// surprise; once the room opens it, the chest squashes and springs back while its content (the
// coins it held or the reward picture) pops out. Presentation only: the room decides and pays.

#include "platform/engine/Component.h"

namespace hf {
class GameObject;
}

namespace hf::game {

class ChestValue;

class ChestReveal : public Behaviour {
public:
    static constexpr float kRevealSeconds = 0.4f;

    ChestValue* chest = nullptr;
    /// Shown while the chest is closed.
    GameObject* closedLook = nullptr;
    /// Shown once it is open: the value and the reward picture.
    GameObject* content = nullptr;

    void Update() override;

private:
    float openedFor_ = -1.0f;
};

}  // namespace hf::game
