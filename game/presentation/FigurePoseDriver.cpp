/*
 * Turns animator parameters into one pose per frame. LateUpdate first folds new trigger counts
 * into the dead and won latches, then ChooseFigurePose ranks the latches and the current
 * parameters, and the result goes back onto the same Animator.
 */
#include "game/presentation/FigurePoseDriver.h"

#include "game/flow/AnimatorParams.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {

/// The character's animator (it leans and takes cover) rather than an enemy's (it stands).
bool TakesCover(const Animator& a) {
    // Asks which parameters the animator has, not which are set: by the time the pose falls
    // through to this test, Right, Left and LeanShoot have all read false.
    return a.HasBool(anim::Right) || a.HasBool(anim::Left) || a.HasBool(anim::LeanShoot) ||
           a.HasBool(anim::LeanDownIdle);
}

}  // namespace

// The first match wins, so the order is the rule: a dead figure never dances, and one with both
// Run and Right set runs instead of leaning.
FigurePose ChooseFigurePose(const Animator& a, bool dead, bool won) {
    if (dead || a.GetBool(anim::Dead) || a.GetBool(anim::Die)) return FigurePose::Dead;
    // The shop's dance preview plays on layer 1 too.
    if (won || (a.GetLayerWeight(1) >= 0.5f && a.GetInteger(anim::DanceSelectId) > 0))
        return FigurePose::Dance;
    // In the shop the character stands to be looked at, out of its cover.
    if (a.GetBool(anim::ChangeLayer)) return FigurePose::Stand;
    if (a.GetBool(anim::Run)) return FigurePose::Run;
    if (a.GetBool(anim::Walk)) return FigurePose::Walk;
    if (a.GetBool(anim::Right)) return FigurePose::LeanRight;
    if (a.GetBool(anim::Left)) return FigurePose::LeanLeft;
    if (a.GetBool(anim::LeanShoot)) return FigurePose::LeanShoot;
    if (a.GetBool(anim::Attack)) return FigurePose::Aim;
    return TakesCover(a) ? FigurePose::Crouch : FigurePose::Stand;
}

void FigurePoseDriver::Awake() { anim_ = gameObject().GetComponent<Animator>(); }

void FigurePoseDriver::LateUpdate() {
    if (anim_ == nullptr) return;
    Animator& a = *anim_;
    const int dead = a.triggerCount(anim::Dead);
    const int die = a.triggerCount(anim::Die);
    const int respawn = a.triggerCount(anim::Respawn);
    const int win = a.triggerCount(anim::Win);
    // A count above the one last seen means the trigger fired since the previous frame. The latch
    // then holds the pose, since the trigger itself is a single moment.
    if (dead > deadCount_ || die > dieCount_) dead_ = true;
    // Tested after death and before the win: a death and a respawn seen in one frame leave the
    // figure alive, while a win seen with a respawn still sets the dance.
    if (respawn > respawnCount_) {
        dead_ = false;
        won_ = false;
    }
    if (win > winCount_) won_ = true;
    deadCount_ = dead;
    dieCount_ = die;
    respawnCount_ = respawn;
    winCount_ = win;

    a.pose = ChooseFigurePose(a, dead_, won_);
    // Only the plain aim is lowered; LeanShoot and the leans stay as chosen.
    if (hipAim && a.pose == FigurePose::Aim) a.pose = FigurePose::AimLow;
    a.danceStyle = a.GetInteger(anim::DanceSelectId);
    a.throwing = a.GetBool(anim::Grenade);
}

}  // namespace hf::game
