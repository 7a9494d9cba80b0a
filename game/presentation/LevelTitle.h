#pragma once
// The level's name as players read it: "Level 12" from the stored level, or "Boss" in a boss
// level. The scene's own name is for development runs only (DebugLevelIndex).

#include "platform/engine/Component.h"

namespace hf::game {

class LevelTitle : public Behaviour {
public:
    LevelTitle() { SetWantsFrameHooks(false); }

    bool boss = false;

    void Start() override;
};

}  // namespace hf::game
