#pragma once
// Whatever the player shoots at: an enemy of a normal level, the boss of a boss level, or any
// new kind. The level bar, the player, the health table, the projectiles, the camera rig and the
// bots see opponents only through this interface; each kind keeps its own fields and design names
// and answers these in their terms. The level bar and the health table list a level's opponents
// once, when the scene wakes. A kind that fights at a stage raises the world's enemy death
// (GameEvents::enemyDie, which is Enemy::OnDie) when it dies, so the camera rig moves on and the
// homing bullets in flight drop; it fires through OpponentGun.

#include <cstdint>

#include "game/flow/GameTypes.h"
#include "game/opponents/HeadBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

class Opponent : public Behaviour {
public:
    /// Stage() of an opponent that fights the whole level rather than one stop (the boss).
    static constexpr std::int32_t kEveryStage = -1;

    /// True until it dies; a dead opponent fires no more and later hits change nothing.
    virtual bool Alive() const = 0;
    /// Current health; the level bar sums it, shots and projectiles treat 0 or less as dead.
    virtual std::int32_t Health() const = 0;
    /// Sets the health before the first frame (the health table does, at scene load).
    virtual void SetHealth(std::int32_t newHealth) = 0;
    /// Inside an attack window: it fires while the window lasts (an enemy only at its own stage).
    virtual bool Attacking() const = 0;
    /// The stage (the game manager's `stage`) at which it fights, or kEveryStage.
    virtual std::int32_t Stage() const = 0;
    /// The point the player's homing shots fly at: the model's head bone, else the model itself.
    virtual Transform& Head() { return HeadBone(transform()); }
    /// The transform that moves and turns; the player faces it in boss levels.
    virtual Transform& Body() { return transform(); }
    /// The side the player leans out from to face it.
    virtual PlayerAimRotation LeanSide() const { return PlayerAimRotation::None; }
};

}  // namespace hf::game
