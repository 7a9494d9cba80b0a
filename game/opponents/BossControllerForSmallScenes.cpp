#include "game/opponents/BossControllerForSmallScenes.h"

#include <string>

#include "game/flow/AnimatorParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/opponents/OpponentGun.h"
#include "game/player/PlayerFire.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {
/// Within this distance the boss counts as standing on its first path object.
constexpr float kOnPointDistance = 0.001f;
constexpr int kPathResolution = 10;
}  // namespace

void BossControllerForSmallScenes::Start() {
    cam = Camera::Main(world());
    playerFire_ = world().FindObjectOfType<PlayerFire>();
    if (!target) target = &transform();
    waypoints.clear();
    for (const auto& point : bossPathObjects) {
        if (const Transform* p = point.get()) waypoints.push_back(p->position());
    }
    if (waypoints.empty()) {
        Log::Error("BossControllerForSmallScenes: no path objects; the boss stands still");
    } else {
        Transform& body = *target.get();
        startsAway_ = glm::length(body.position() - waypoints.front()) > kOnPointDistance;
        t = Tweens::Path(body, waypoints, pathDuration, pathType, kPathResolution);
        t.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnWaypoint([this](int n) {
            OnWaypoint(n);
        });
    }
    ShowHealth();
}

void BossControllerForSmallScenes::OnWaypoint(int n) {
    t.Pause();
    Fire(kFireSeconds);
    index = n;
}

void BossControllerForSmallScenes::Fire(float seconds) {
    if (isDie) return;
    Transform* body = target.get();
    if (body != nullptr) {
        if (const Transform* faced = player.get())
            Tweens::LookAt(*body, faced->position(), kTurnSeconds);
    }
    if (Animator* a = anim.get()) {
        a->SetBool(anim::Walk, false);
        a->SetBool(anim::Attack, true);
    }
    isShooting = true;
    Invoke(
        [this] {
            isShooting = false;
            if (Animator* a = anim.get()) a->SetBool(anim::Walk, true);
            // Numbered from 1, the object at `index` is the next one; at the last object the
            // number is one past the list. The boss then simply walks on with the loop, so a
            // boss level never stalls with a live boss that no longer fires.
            const bool hasNext =
                index >= 0 && static_cast<std::size_t>(index) < bossPathObjects.size();
            Transform* next =
                hasNext ? bossPathObjects[static_cast<std::size_t>(index)].get() : nullptr;
            if (Transform* b = target.get(); b != nullptr && next != nullptr) {
                Tweens::LookAt(*b, next->position(), kTurnSeconds);
            }
            t.Resume();
        },
        seconds);
}

void BossControllerForSmallScenes::Update() {
    if (!isShooting || isDie) return;
    if (OpponentShotDue(time(), timestamp, timeBetweenShots)) Shoot();
}

void BossControllerForSmallScenes::Shoot() {
    const Transform* muzzle = bulletPoint.get();
    if (muzzle == nullptr) muzzle = &transform();
    World& w = world();
    GameObject* shot = FireOpponentBullet(w, bulletTemplate, muzzle->position(), IdentityRotation(),
                                          aimTarget.get(), constant);
    if (shot == nullptr) return;
    // Counted on the boss: the return happens even if the bullet came back and went out again.
    std::weak_ptr<GameObject> weak = w.WeakRef(*shot);
    Invoke(
        [this, weak] {
            if (auto o = weak.lock(); o && !o->destroyed()) world().Module<ObjectPool>().Return(*o);
        },
        kBulletLifetime);
}

void BossControllerForSmallScenes::OnTriggerEnter(GameObject& other) {
    const bool bullet = other.CompareTag(tags::PlayerBullet);
    const bool grenade = other.CompareTag(tags::Grenade);
    if ((!bullet && !grenade) || isDie) return;
    if (bossHealth != 0) {
        Hit(grenade);
        if (bossHealth > 0) return;
    }
    Die();
}

void BossControllerForSmallScenes::Hit(bool grenade) {
    ShakeCamera();
    if (!grenade) {
        const GameManager* gm = GameManager::instance;
        if (gm != nullptr && gm->bulletType == BulletSelectType::DefaultBullet) {
            if (ParticleSystem* p = fx.get()) p->Play();
        }
        bossHealth -= 1;
    } else {
        World& w = world();
        const Vec3 at = transform().position() + transform().up();
        for (const Prefab* effect : {&grenadeFx, &grenadeSmokeFx}) {
            if (!*effect) continue;
            if (GameObject* o = Instantiate(w, *effect, at, transform().rotation())) {
                w.Destroy(*o, kEffectSeconds);
            }
        }
        if (PlayerFire* fire = playerFire_.get()) fire->healthCount -= kGrenadeDamage;
        bossHealth -= kGrenadeDamage;
    }
    Pulse();
    ShowHealth();
}

void BossControllerForSmallScenes::Die() {
    // A grenade can take the health below 0; the text never shows a negative number.
    bossHealth = 0;
    ShowHealth();
    if (DailyChallangeManager* dc = DailyChallangeManager::instance) dc->IncreaseKilledBossCount();
    if (GameManager* gm = GameManager::instance) gm->AttributionControlLevelEvent();
    isDie = true;
    if (Animator* a = anim.get()) a->SetTrigger(anim::Die);
    t.Kill(false);
    OnDie(world()).Raise();
}

void BossControllerForSmallScenes::ShakeCamera() {
    if (Camera* c = cam.get()) Tweens::ShakeRotation(c->transform(), 0.05f, 1.0f, 1, 45.0f, true);
}

void BossControllerForSmallScenes::Pulse() {
    if (VibrationControl::IsOn() && services().haptics != nullptr) {
        services().haptics->SelectionPulse();
    }
}

void BossControllerForSmallScenes::ShowHealth() {
    if (Text* text = healthText.get()) text->text = std::to_string(bossHealth);
}

}  // namespace hf::game
