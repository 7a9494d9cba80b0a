#include "game/player/PlayerMovement.h"

#include <cmath>

#include "game/flow/AnimatorParams.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hf::game {

namespace {
/// The path tween numbers a start on the first point as that point (see Tweens::Path).
constexpr float kSameSpot = 0.001f;
}  // namespace

void PlayerMovement::Start() { TakeReferences(); }

void PlayerMovement::TakeReferences() {
    if (playerController == nullptr)
        playerController = gameObject().GetComponent<PlayerController>();
    if (anim == nullptr) anim = gameObject().GetComponentInChildren<Animator>();
}

void PlayerMovement::StartPath() {
    TakeReferences();
    // Once the path has ended, a kill has nowhere to send the character: it stays standing.
    if (!stageControl && !t.IsActive()) return;
    if (playerController != nullptr) playerController->playerState = PlayerState::Move;
    if (anim != nullptr) anim->SetBool(anim::Run, true);
    if (!stageControl) {
        t.Resume();
        return;
    }

    Transform* mover = target.get() != nullptr ? target.get() : &transform();
    waypoints.clear();
    for (const auto& point : pathObjects) {
        if (const Transform* p = point.get()) {
            waypoints.push_back(p->position());
        } else {
            Log::Error("PlayerMovement: a path object is missing; the path skips it");
        }
    }
    stageControl = false;
    if (waypoints.empty()) {
        Log::Error("PlayerMovement: no path points; the character stays where it is");
        onCheckPointCallback(0);
        return;
    }
    // Waypoint numbers here are 0 for the start and 1..N for the points; when the character
    // already stands on the first point the tween counts from that point, so shift by one.
    indexOffset_ = glm::length(mover->position() - waypoints.front()) < kSameSpot ? 1 : 0;
    t = Tweens::Path(*mover, waypoints, pathDuration, pathType, kPathResolution);
    t.SetEase(Ease::Linear).SetLink(gameObject()).OnWaypoint([this](int index) {
        onCheckPointCallback(index + indexOffset_);
    });
}

void PlayerMovement::onCheckPointCallback(int waypointIndex) {
    const int n = static_cast<int>(waypoints.size());
    Transform* mover = target.get() != nullptr ? target.get() : &transform();
    if (waypointIndex >= 0 && waypointIndex <= n) {
        const auto i = static_cast<std::size_t>(waypointIndex);
        if (i < rotationsOnPoints.size()) {
            Tweens::Rotate(*mover, Vec3(0.0f, rotationsOnPoints[i].y, 0.0f), kTurnSeconds);
        }
    }
    if (waypointIndex == wayTwo) {
        Stand();
        t.Pause();
    }
    if (waypointIndex == n) Stand();
}

void PlayerMovement::Stand() {
    if (playerController != nullptr) playerController->playerState = PlayerState::None;
    if (anim != nullptr) anim->SetBool(anim::Run, false);
}

}  // namespace hf::game
