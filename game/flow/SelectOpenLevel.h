#pragma once
// A level-selection aid: overwrites the saved level with `index` when its scene is created.

#include <cstdint>

#include "platform/engine/Component.h"

namespace hf::game {

class SelectOpenLevel : public Behaviour {
public:
    std::int32_t index = 1;

    void Awake() override;
};

}  // namespace hf::game
