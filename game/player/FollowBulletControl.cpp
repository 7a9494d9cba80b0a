/*
 * Listens to the player's shot event while enabled and pairs each projectile with the opponent
 * found once at start. A shot heard before Start is recorded with an empty opponent.
 */
#include "game/player/FollowBulletControl.h"

#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/player/PlayerFire.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void FollowBulletControl::Start() {
    if (GameObject* snipe = world().Find(names::SnipeImage)) snipe->SetActive(false);
    if (GameObject* fake = world().Find(names::FakeBullet)) fake->SetActive(false);
    GameObject* opponent = world().FindWithTag(tags::Boss);
    if (opponent == nullptr) opponent = world().Find(names::ThirdEnemy);
    if (opponent != nullptr) opponent_ = &opponent->transform();
}

void FollowBulletControl::OnEnable() {
    PlayerFire::OnShoot(world()).Subscribe(this,
                                           [this](GameObject& projectile) { OnShot(projectile); });
}

void FollowBulletControl::OnDisable() { PlayerFire::OnShoot(world()).Unsubscribe(this); }

void FollowBulletControl::OnShot(GameObject& projectile) {
    // Drops the oldest record first: with 64 stored, the 65th shot removes index 0 and goes in at
    // the end.
    if (shots.size() >= kMaxShots) shots.erase(shots.begin());
    shots.push_back({&projectile.transform(), opponent_});
}

}  // namespace hf::game
