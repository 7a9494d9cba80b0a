#include "game/opponents/BossControllerForSmallScenes.h"

#include <algorithm>
#include <string>

#include "game/flow/AnimatorParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/opponents/OpponentGun.h"
#include "game/player/PlayerFire.h"
#include "game/presentation/GameAudio.h"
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
        walkSpeed_ = PolylineLength(body.position(), waypoints) / std::max(pathDuration, 0.01f);
        t = Tweens::Path(body, waypoints, pathDuration, pathType, kPathResolution);
        t.SetEase(Ease::Linear).OnWaypoint([this](int n) { OnWaypoint(n); });
        if (waypoints.size() < 2) {
            // One path object makes no loop to close; the walk from the start repeats.
            t.SetLoops(-1, LoopType::Restart);
        } else {
            t.OnComplete([this] { WalkLoop(); });
        }
    }
    ShowHealth();
}

void BossControllerForSmallScenes::WalkLoop() {
    if (isDie) return;
    // The loop after the first walk closes on the last path object, where the boss stands now:
    // each restart begins where the previous loop ended, so the boss never jumps back to where
    // the level placed it, and walks at the speed of its first walk. The loop's start is the
    // last object's stop, already made, so it is not made twice.
    Transform& body = *target.get();
    const float seconds = PolylineLength(body.position(), waypoints) / std::max(walkSpeed_, 0.01f);
    t = Tweens::Path(body, waypoints, seconds, pathType, kPathResolution);
    t.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnWaypoint([this](int n) {
        if (n > 0) OnWaypoint(startsAway_ ? n : n - 1);
    });
}

float BossControllerForSmallScenes::PolylineLength(Vec3 from, const std::vector<Vec3>& points) {
    float length = 0.0f;
    for (const Vec3& p : points) {
        length += glm::length(p - from);
        from = p;
    }
    return length;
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
            // The gun comes down as the walk starts: the raised gun is the fire the player sees.
            if (Animator* a = anim.get()) {
                a->SetBool(anim::Attack, false);
                a->SetBool(anim::Walk, true);
            }
            // Numbered from 1, the object at `index` is the next one; at the last object the
            // number is one past the list, and the loop walks on to the first object.
            const std::size_t count = bossPathObjects.size();
            Transform* next = index >= 0 && count > 0
                                  ? bossPathObjects[static_cast<std::size_t>(index) % count].get()
                                  : nullptr;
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
    GameAudio::Play(world(), Cue::BossHit, &transform());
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
