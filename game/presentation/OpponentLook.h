#pragma once
// How an enemy or the boss answers on screen, without touching a rule: a red marker over its
// head (and its gun raised, through the pose) for as long as its attack window is open, a white
// flash and a flinch on each hit, and for the level's last kill a brief freeze of its fall and a
// camera punch-in (left out under the stored "ReducedMotion" flag). It only reads the opponent
// and writes what is drawn.

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
class Camera;
class MeshRenderer;
}  // namespace hf

namespace hf::game {

class Opponent;

class OpponentLook : public Behaviour {
public:
    /// The attack tell, shown while the animator's "attack" is up and the opponent lives.
    Ref<Transform> marker;
    /// The health label over the opponent: it goes a moment after the death, as an enemy's
    /// does, so a boss's "0" never hangs over the win panel.
    Ref<Transform> healthLabel;
    static constexpr float kLabelSeconds = 0.2f;

    void Start() override;
    void LateUpdate() override;

    /// Seconds a hit's flash and flinch take to fade.
    static constexpr float kFlashSeconds = 0.15f;
    static constexpr float kFlinchSeconds = 0.3f;
    /// The last kill: how long its fall holds still, and how long the punch-in takes to ease out.
    static constexpr float kHitStopSeconds = 0.12f;
    static constexpr float kPunchSeconds = 0.6f;
    static constexpr float kPunchZoom = 1.15f;

private:
    /// Whether no other opponent of the level is still alive.
    bool LastStanding() const;

    Opponent* opponent_ = nullptr;
    Animator* anim_ = nullptr;
    MeshRenderer* body_ = nullptr;
    int lastHealth_ = 0;
    float flash_ = 0.0f;
    float flinch_ = 0.0f;
    float clock_ = 0.0f;
    bool wasAlive_ = true;
    float hitStop_ = 0.0f;
    float punch_ = 0.0f;
    float deadFor_ = 0.0f;
    Camera* camera_ = nullptr;
};

}  // namespace hf::game
