/*
 * Spawns its effects at start, then lets physics steps decide between bursting, steering and
 * vanishing. The trigger callback just raises onCollide, and the next FixedUpdate does the burst.
 * Outside boss levels no steering happens here, so the bullet keeps whatever motion it was given.
 */
#include "game/player/EffectBullet.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/Homing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace hf::game {

namespace {
constexpr float kMuzzleSeconds = 1.5f;
constexpr float kTrailSeconds = 2.0f;
constexpr float kImpactSeconds = 1.0f;
}  // namespace

bool EffectBullet::IsBossLevel() const {
    const GameManager* gm = GameManager::instance;
    return gm != nullptr && gm->currentLevel == LevelState::BossLevel;
}

void EffectBullet::Start() {
    World& w = world();
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    if (projectileParticle) {
        // Parented to the bullet so that it travels along; the muzzle flash below gets no parent
        // and stays where the shot began.
        if (GameObject* fx = Instantiate(w, projectileParticle, at, turn, &transform())) {
            projectileParticleInstance = &fx->transform();
        }
    }
    if (muzzleParticle) {
        if (GameObject* flash = Instantiate(w, muzzleParticle, at, turn)) {
            muzzleParticleInstance = &flash->transform();
            w.Destroy(*flash, kMuzzleSeconds);
        }
    }
    if (IsBossLevel()) {
        if (LevelBar* bar = LevelBar::instance) {
            if (Opponent* boss = bar->boss.get()) target = &boss->Head();
        }
    }
}

void EffectBullet::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(tags::Enemy) || other.CompareTag(tags::Boss)) onCollide = true;
}

void EffectBullet::FixedUpdate() {
    if (burst_) return;  // destroyed this step; the object goes at the end of the frame
    World& w = world();
    if (onCollide) {
        // Set before anything is spawned, so a further physics step in the same frame cannot burst
        // a second time.
        burst_ = true;
        GameObject* impact = impactParticle ? Instantiate(w, impactParticle, transform().position(),
                                                          transform().rotation())
                                            : nullptr;
        // The first system is the bullet's own; trails among the rest fade out on their own.
        auto systems = gameObject().GetComponentsInChildren<ParticleSystem>(true);
        // Starting at 1 also covers a bullet with one system or none: the loop body then does not
        // run.
        for (std::size_t i = 1; i < systems.size(); ++i) {
            GameObject& trail = systems[i]->gameObject();
            if (trail.name().find("Trail") == std::string::npos) continue;
            // Detached first, because a child would be destroyed together with the bullet. The
            // match is by name, so a trail object whose name lacks "Trail" goes with the bullet.
            trail.transform().SetParent(nullptr);
            w.Destroy(trail, kTrailSeconds);
        }
        if (impact != nullptr) w.Destroy(*impact, kImpactSeconds);
        w.Destroy(gameObject());
        return;
    }
    if (!IsBossLevel()) return;
    Transform* head = target.get();
    if (head == nullptr) return;
    // The target is a head bone deep in the model, so the opponent is looked up through its
    // parents.
    const Opponent* boss = head->gameObject().GetComponentInParent<Opponent>();
    if (boss != nullptr && boss->Health() <= 0) {
        burst_ = true;
        w.Destroy(gameObject());
        return;
    }
    enemyHeadVec = MoveTowards(transform().position(), head->position(), kStepDistance);
    transform().SetPosition(enemyHeadVec);
}

}  // namespace hf::game
