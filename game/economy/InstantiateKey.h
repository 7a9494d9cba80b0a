#pragma once
// Places the level's chest key under `spawnPoint` when play begins, unless three keys are held
// or no key is on offer in this scene (only scenes whose name carries "_" offer one, and only
// while the last level load left "KeySceneControl" at 1).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace hf::game {

class InstantiateKey : public Behaviour {
public:
    /// The key's template; when empty, a plain object named "Key" stands in for it.
    Prefab key;
    Transform* spawnPoint = nullptr;  // nullptr: this object's own transform

    /// Spawns the key when one is offered (see above). Returns the key, or nullptr.
    GameObject* InstantiateNewKey();
};

}  // namespace hf::game
