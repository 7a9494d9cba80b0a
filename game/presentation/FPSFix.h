#pragma once
// Asks the platform for 60 frames per second on creation; its object survives scene loads.

#include "platform/engine/Component.h"

namespace hf::game {

class FPSFix : public Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

    FPSFix() { SetWantsFrameHooks(false); }
    void Awake() override;
};

}  // namespace hf::game
