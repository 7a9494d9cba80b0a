/*
 * Paces an opponent's shots by the game clock and launches each pooled bullet in a straight line,
 * with the aim point sampled once at firing.
 */
#include "game/opponents/OpponentGun.h"

#include "game/opponents/LiveBullets.h"
#include "game/presentation/GameAudio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

bool OpponentShotDue(const GameTime& time, double& timestamp, float interval) {
    if (time.time < timestamp) return false;
    // Counted from now, not from the old due time, so a late call causes no burst: due at 2.0,
    // called at 2.3 with interval 0.5, next due at 2.8.
    timestamp = time.time + static_cast<double>(interval);
    return true;
}

GameObject* FireOpponentBullet(World& world, const Prefab& bullet, Vec3 at, Quat turn,
                               const Transform* aimAt, float speed) {
    if (!bullet) return nullptr;
    GameObject* shot = world.Module<ObjectPool>().Take(bullet, at, turn);
    if (shot == nullptr) return nullptr;
    GameAudio::PlayAt(world, Cue::EnemyShot, at);
    if (auto* collider = shot->GetComponentInChildren<Collider>(true)) collider->SetEnabled(true);
    if (auto* body = shot->GetComponent<Rigidbody>()) {
        body->useGravity = false;
        const Vec3 from = shot->transform().position();
        const Vec3 towards = (aimAt != nullptr ? aimAt->position() : from + kForward) - from;
        const float length = glm::length(towards);
        // An aim point exactly at the muzzle has no direction; zero velocity avoids dividing by
        // zero.
        body->velocity = length > 0.0f ? towards / length * speed : Vec3(0.0f);
    }
    LiveBullets::Of(world).Add(*shot);
    return shot;
}

}  // namespace hf::game
