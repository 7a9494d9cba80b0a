#pragma once
// Keeps a label placed in the world (an enemy's health) facing the same way as the main camera,
// after every per-frame update.

#include "platform/engine/Component.h"

namespace hf::game {

class CanvasCamera : public Behaviour {
public:
    void LateUpdate() override;
};

}  // namespace hf::game
