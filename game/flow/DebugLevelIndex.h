#pragma once
// A development label showing the active scene's name. Players never see it: outside development
// runs (the front end sets `developmentRun`) the label hides itself at start.

#include "platform/engine/Component.h"

namespace hf {
class Text;
}

namespace hf::game {

class DebugLevelIndex : public Behaviour {
public:
    /// Its own text component, taken at start.
    Text* txt = nullptr;
    static inline bool developmentRun = false;

    void Start() override;
};

}  // namespace hf::game
