#pragma once
// Creates the start-up keys that are missing, when created. It must run before the first level
// is left: the boss cadence counts from the "BossLevelControl" it creates.

#include "platform/engine/Component.h"

namespace hf::game {

class RegisterProgressKeys : public Behaviour {
public:
    void Awake() override;
};

}  // namespace hf::game
