#pragma once
// The game's events, one set per world: a death, a shot or a shop change in one world never
// reaches the handlers of another. The design's names stay the way in: `Enemy::OnDie(world)`,
// `PlayerFire::OnShoot(world)`, `ShopManager::OnChangeWeapon(world)` and the rest each return
// their world's list here. A behaviour subscribes when it is enabled and unsubscribes when it is
// disabled; the lists live as long as their world.

#include "platform/engine/Callbacks.h"
#include "platform/engine/World.h"

namespace hf::game {

struct ChestOpening;

class GameEvents : public WorldModule {
public:
    /// The events of `world` (created on first use).
    static GameEvents& Of(World& world) { return world.Module<GameEvents>(); }

    /// An enemy died (Enemy::OnDie).
    Callbacks<> enemyDie;
    /// The boss died (BossControllerForSmallScenes::OnDie).
    Callbacks<> bossDie;
    /// The player fired this projectile (PlayerFire::OnShoot).
    Callbacks<GameObject&> shoot;
    /// The selected weapon changed (ShopManager::OnChangeWeapon).
    Callbacks<> changeWeapon;
    /// Weapons have no upgrade levels, so nothing raises these two (ShopManager::OnUpgrade...).
    Callbacks<> upgradeDamage;
    Callbacks<> upgradeAttackSpeed;
    /// A chest of the chest room was opened (ChestRoomManager::OnChestOpened).
    Callbacks<const ChestOpening&> chestOpened;
};

}  // namespace hf::game
