#pragma once
// The loader of the start-up scene: 2.5 game seconds after its first frame it opens the saved
// level ("SaveLevel"), or build index 1 when none is saved (or the saved one is not a level).

#include "platform/engine/Component.h"

namespace hf::game {

class LoadLevel : public Behaviour {
public:
    static constexpr float kWaitSeconds = 2.5f;

    void Start() override;

    /// The build index the loader opens with the store as it is now.
    int SavedLevelTarget() const;
};

}  // namespace hf::game
