#pragma once
// Coaching in the first levels: while the current enemy's attack window is open, a line says
// "Let go when it aims!". Each window the player comes through alive counts (stored, so it
// carries across levels); after a few the line stops. It only speaks: it changes no rule.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class PlayerController;

class CoachLine : public Behaviour {
public:
    /// Levels up to this one coach.
    static constexpr std::int32_t kLastLevel = 3;
    /// Windows survived after which the line stops.
    static constexpr std::int32_t kWindows = 3;

    /// The line, shown while a window is open.
    GameObject* line = nullptr;

    void Start() override;
    void Update() override;

private:
    Ref<PlayerController> player_;
    bool coaching_ = false;
    bool wasOpen_ = false;
};

}  // namespace hf::game
