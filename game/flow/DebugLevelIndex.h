#pragma once
// A development label showing the active scene's name.

#include "platform/engine/Component.h"

namespace hf {
class Text;
}

namespace hf::game {

class DebugLevelIndex : public Behaviour {
public:
    /// Its own text component, taken at start.
    Text* txt = nullptr;

    void Start() override;
};

}  // namespace hf::game
