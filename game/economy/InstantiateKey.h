#pragma once
// Places the level's chest key under `spawnPoint` when play begins, unless three keys are held
// or no key is on offer in this scene (only scenes whose name carries "_" offer one, and only
// while the last level load left "KeySceneControl" at 1).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

class InstantiateKey : public Behaviour {
public:
    /// Builds one key object under `parent`. The default makes an empty object named "Key";
    /// the scene builder sets the real key's template.
    using Template = std::function<GameObject&(World& world, Transform* parent)>;

    Template key;
    Transform* spawnPoint = nullptr;  // nullptr: this object's own transform

    /// Spawns the key when one is offered (see above). Returns the key, or nullptr.
    GameObject* InstantiateNewKey();
};

}  // namespace hf::game
