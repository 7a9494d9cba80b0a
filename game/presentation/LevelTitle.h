#pragma once
// The level's name as players read it: "Level 12" from the stored level, "Boss" in a boss level
// and "Daily quest" in the day's special level, which is played beside the progression, not as
// a step of it. The scene's own name is for development runs only (DebugLevelIndex).

#include "game/flow/GameTypes.h"
#include "platform/engine/Component.h"

namespace hf::game {

class LevelTitle : public Behaviour {
public:
    LevelTitle() { SetWantsFrameHooks(false); }

    LevelState kind = LevelState::NormalLevel;

    void Start() override;
};

}  // namespace hf::game
