#pragma once
// Applies the health table row of the stored level to the enemies (normal levels) or the boss
// (boss levels) each time a scene has loaded, before any of them starts. Once a setter has been
// enabled, the world keeps applying the table on every later scene load, whether or not the
// setter's own object still exists: the registration is held by the world, not by the setter.

#include <cstdint>
#include <vector>

#include "game/opponents/EnemyHealthSO.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class Opponent;

class SetEnemyHealths : public Behaviour {
public:
    /// The opponents of the loaded normal level, in the engine's listing order.
    std::vector<Ref<Opponent>> enemies;
    /// The boss of the loaded boss level.
    Ref<Opponent> boss;
    /// A fresh table made at every scene load.
    EnemyHealthSO enemyHealths;

    void OnEnable() override;

    /// Applies the current row to `enemies` / `boss` by the game manager's level kind.
    void SetEnemyHealth();

    /// The whole scene-loaded step for `world` (build index 0 does nothing). Needs no setter.
    static void ApplyOnSceneLoad(World& world, int buildIndex);
    /// The world has the scene-loaded registration (tests and the scene builder ask).
    static bool IsRegistered(const World& world);
};

}  // namespace hf::game
