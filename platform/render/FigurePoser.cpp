/*
 * Turns the pose named on each figure's Animator into per-bone rotations and a drop of the hips,
 * and hands them out as matrices for drawing. Update does the work: for each showing figure it
 * asks PoseFor for the target, moves the blended state part of the way there and records the
 * result as offsets keyed by Transform. WorldMatrix, BoneMatrices and BoneOffset only read those
 * offsets, and only those stamped by the latest Update, so Update has to run before a frame asks
 * for matrices. PoseFor keeps no state; all memory of a figure (its blend, clock and bone
 * references) lives in its entry in figures_.
 */
#include "platform/render/FigurePoser.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf {

namespace {

using figure::Bone;

constexpr std::size_t Index(Bone b) { return static_cast<std::size_t>(b); }

/// Stale bone offsets kept before they are let go: a level's worth of figures coming and going.
constexpr std::size_t kKeptStaleOffsets = 256;

/// Degrees about X (swing: negative brings a hanging limb forward, positive tips the spine
/// forward), Y (turn) and Z (negative leans the spine to the right, lifts the right arm inward).
Quat Deg(float x, float y = 0.0f, float z = 0.0f) { return EulerDegrees(x, y, z); }

// Replaces the bone's whole rotation and leaves its drop alone, so in PoseFor a later Set wins
// over an earlier one. Poses build on that: they lay down a shared base, then override single
// bones.
void Set(PoseTargets& p, Bone b, Quat q) { p[Index(b)].rotation = q; }

/// Both arms forward holding the weapon, the right a little higher.
void ArmsAiming(PoseTargets& p, float lift = 0.0f) {
    // A limb at rest hangs straight down, so -90 about X points it level and forward. With a lift
    // of 2 the right arm reaches exactly -90 and the left -82.
    Set(p, Bone::RightArm, Deg(-88.0f - lift, 0.0f, 6.0f));
    Set(p, Bone::RightForeArm, Deg(-4.0f));
    Set(p, Bone::LeftArm, Deg(-80.0f - lift, 18.0f, -4.0f));
    Set(p, Bone::LeftForeArm, Deg(-25.0f));
}

// Thighs swing forward 78 degrees and knees bend back 100, leaving the shins 100 - 78 = 22 degrees
// behind vertical. The angles are fixed; only the drop varies between callers.
void Crouched(PoseTargets& p, float drop) {
    p[Index(Bone::Hips)].drop = drop;
    Set(p, Bone::LeftUpLeg, Deg(-78.0f, 0.0f, -6.0f));
    Set(p, Bone::RightUpLeg, Deg(-78.0f, 0.0f, 6.0f));
    Set(p, Bone::LeftLeg, Deg(100.0f));
    Set(p, Bone::RightLeg, Deg(100.0f));
}

// One sine drives the whole cycle, with the legs in opposite phase and each arm against the leg of
// its own side. For a walk (swing 25) at s = 1 the left thigh is at -25, the right at +25, the
// left arm at +20 and the right at -20.
void Stride(PoseTargets& p, float t, float rate, float swing) {
    const float s = std::sin(t * rate);
    Set(p, Bone::LeftUpLeg, Deg(-swing * s));
    Set(p, Bone::RightUpLeg, Deg(swing * s));
    // Only the leg that is forward bends its knee further; the max keeps the other at the base 8
    // degrees. With swing 25 and s = 1 that is 30.5 degrees on the left and 8 on the right.
    Set(p, Bone::LeftLeg, Deg(swing * 0.9f * std::max(0.0f, s) + 8.0f));
    Set(p, Bone::RightLeg, Deg(swing * 0.9f * std::max(0.0f, -s) + 8.0f));
    Set(p, Bone::LeftArm, Deg(swing * 0.8f * s, 0.0f, -8.0f));
    Set(p, Bone::RightArm, Deg(-swing * 0.8f * s, 0.0f, 8.0f));
    Set(p, Bone::LeftForeArm, Deg(-35.0f));
    Set(p, Bone::RightForeArm, Deg(-35.0f));
    // The cosine is a quarter cycle off the swing, so the hips are lowest (0.03) as the legs pass
    // each other and back at full height at the widest stride.
    p[Index(Bone::Hips)].drop = 0.03f * std::abs(std::cos(t * rate));
}

}  // namespace

// Builds the target from scratch on each call: bones that no case sets stay at identity, which is
// their authored rotation. Only Walk, Run and Dance use `t`.
PoseTargets PoseFor(FigurePose pose, float t, int danceStyle, bool grenade) {
    PoseTargets p;
    // Relaxed arms by default, slightly away from the body.
    Set(p, Bone::LeftArm, Deg(0.0f, 0.0f, -8.0f));
    Set(p, Bone::RightArm, Deg(0.0f, 0.0f, 8.0f));
    switch (pose) {
        case FigurePose::Stand: break;
        case FigurePose::Crouch:
            Crouched(p, 0.40f);
            Set(p, Bone::Spine, Deg(18.0f));
            Set(p, Bone::Head, Deg(-12.0f));
            Set(p, Bone::RightArm, Deg(-45.0f, 0.0f, 10.0f));
            Set(p, Bone::RightForeArm, Deg(-70.0f));
            Set(p, Bone::LeftArm, Deg(-40.0f, 0.0f, -10.0f));
            Set(p, Bone::LeftForeArm, Deg(-75.0f));
            break;
        case FigurePose::LeanRight:
        case FigurePose::LeanLeft: {
            // The sign mirrors one set of angles for both sides. Spine and Spine1 add up to 32
            // degrees of lean and the head turns 18 back, so it ends up only 14 degrees off
            // upright.
            const float side = pose == FigurePose::LeanRight ? 1.0f : -1.0f;
            p[Index(Bone::Hips)].drop = 0.12f;
            Set(p, Bone::LeftUpLeg, Deg(-25.0f, 0.0f, -4.0f));
            Set(p, Bone::RightUpLeg, Deg(-25.0f, 0.0f, 4.0f));
            Set(p, Bone::LeftLeg, Deg(35.0f));
            Set(p, Bone::RightLeg, Deg(35.0f));
            Set(p, Bone::Spine, Deg(6.0f, 0.0f, -22.0f * side));
            Set(p, Bone::Spine1, Deg(0.0f, 0.0f, -10.0f * side));
            Set(p, Bone::Head, Deg(0.0f, 0.0f, 18.0f * side));
            ArmsAiming(p);
            break;
        }
        case FigurePose::LeanShoot:
            p[Index(Bone::Hips)].drop = 0.06f;
            Set(p, Bone::LeftUpLeg, Deg(-12.0f));
            Set(p, Bone::RightUpLeg, Deg(-12.0f));
            Set(p, Bone::LeftLeg, Deg(18.0f));
            Set(p, Bone::RightLeg, Deg(18.0f));
            ArmsAiming(p);
            break;
        case FigurePose::Aim:
        case FigurePose::AimLow:
            Set(p, Bone::LeftUpLeg, Deg(-8.0f, 0.0f, -5.0f));
            Set(p, Bone::RightUpLeg, Deg(8.0f, 0.0f, 5.0f));
            // Sets both arms, but the right one is overridden just below, so the lift of 2 shows
            // only in the left arm.
            ArmsAiming(p, 2.0f);
            // The gun hand is placed so that a pistol's muzzle (AimLow: a larger figure's
            // machine pistol's) is where the game fires enemy bullets from.
            if (pose == FigurePose::Aim) {
                Set(p, Bone::RightArm, Deg(-24.06f, -8.48f, 32.78f));
                Set(p, Bone::RightForeArm, Deg(-81.79f, -5.78f, 0.0f));
            } else {
                Set(p, Bone::RightArm, Deg(17.35f, 45.6f, 23.31f));
                Set(p, Bone::RightForeArm, Deg(-115.86f, -40.69f, 0.0f));
            }
            break;
        case FigurePose::Walk: Stride(p, t, 7.0f, 25.0f); break;
        case FigurePose::Run:
            Stride(p, t, 11.0f, 42.0f);
            // Stride does not touch the spine, so the forward tilt can be added after it.
            Set(p, Bone::Spine, Deg(12.0f));
            break;
        case FigurePose::Dance: {
            const float s = std::sin(t * 6.0f);
            // C++ keeps the sign of the dividend in %, so a negative style needs the second round:
            // -1 gives -1, then 5, then 5. The result is always 0 to 5.
            switch (((danceStyle % kDanceStyles) + kDanceStyles) % kDanceStyles) {
                case 0:  // arms up, swaying
                    // Both arms and the spine get their sway with the same sign, so they tilt to
                    // the same side together; the head counters it. At s = 1 the arms stand at
                    // -140 and 170.
                    Set(p, Bone::LeftArm, Deg(0.0f, 0.0f, -155.0f + 15.0f * s));
                    Set(p, Bone::RightArm, Deg(0.0f, 0.0f, 155.0f + 15.0f * s));
                    Set(p, Bone::Spine, Deg(0.0f, 0.0f, 14.0f * s));
                    Set(p, Bone::Head, Deg(0.0f, 0.0f, -10.0f * s));
                    break;
                case 1:  // arms pumping in turn
                    // The shared sign puts the arms in turn: at s = 1 the left is raised to -160
                    // while the right is down at 20, and at s = -1 it is the other way round.
                    Set(p, Bone::LeftArm, Deg(0.0f, 0.0f, -90.0f - 70.0f * s));
                    Set(p, Bone::RightArm, Deg(0.0f, 0.0f, 90.0f - 70.0f * s));
                    Set(p, Bone::Spine, Deg(0.0f, 20.0f * s));
                    break;
                case 2:  // bouncing squats
                    // The drop runs from 0.06 to 0.30 before the common bounce below is added,
                    // which makes it 0.11 at s = -1 and 0.35 at s = 1.
                    Crouched(p, 0.18f + 0.12f * s);
                    Set(p, Bone::LeftArm, Deg(-90.0f, 0.0f, -20.0f));
                    Set(p, Bone::RightArm, Deg(-90.0f, 0.0f, 20.0f));
                    break;
                case 3:  // marching on the spot, fists pumping
                    // The rate must equal the 6.0 used for s, or the fists drift out of step with
                    // the legs. The arms set next replace Stride's, and unlike there each moves
                    // forward with the leg of its own side.
                    Stride(p, t, 6.0f, 30.0f);
                    Set(p, Bone::LeftArm, Deg(-70.0f - 30.0f * s, 0.0f, -10.0f));
                    Set(p, Bone::RightArm, Deg(-70.0f + 30.0f * s, 0.0f, 10.0f));
                    Set(p, Bone::LeftForeArm, Deg(-70.0f));
                    Set(p, Bone::RightForeArm, Deg(-70.0f));
                    break;
                case 4: {  // arms spread, a wave running through them, swaying
                    // The forearms run 1.5 radians, nearly a quarter cycle, ahead of the upper
                    // arms, which makes the motion look like a wave.
                    const float w = std::sin(t * 6.0f + 1.5f);
                    Set(p, Bone::LeftArm, Deg(0.0f, 0.0f, -90.0f + 20.0f * s));
                    Set(p, Bone::RightArm, Deg(0.0f, 0.0f, 90.0f + 20.0f * s));
                    Set(p, Bone::LeftForeArm, Deg(0.0f, 0.0f, -35.0f * w));
                    Set(p, Bone::RightForeArm, Deg(0.0f, 0.0f, 35.0f * w));
                    Set(p, Bone::Spine, Deg(0.0f, 0.0f, 10.0f * s));
                    break;
                }
                default:  // the twist: hips and shoulders turning against each other
                    p[Index(Bone::Hips)].drop = 0.08f;
                    // The spine hangs from the hips and inherits their turn, so it must turn back
                    // by more than they do: at s = 1 the hips are at 30 and the chest at 30 - 36 =
                    // -6 degrees.
                    Set(p, Bone::Hips, Deg(0.0f, 30.0f * s));
                    Set(p, Bone::Spine, Deg(0.0f, -36.0f * s));
                    Set(p, Bone::LeftUpLeg, Deg(-25.0f));
                    Set(p, Bone::RightUpLeg, Deg(-25.0f));
                    Set(p, Bone::LeftLeg, Deg(40.0f));
                    Set(p, Bone::RightLeg, Deg(40.0f));
                    Set(p, Bone::LeftArm, Deg(-40.0f, 0.0f, -30.0f));
                    Set(p, Bone::RightArm, Deg(-40.0f, 0.0f, 30.0f));
                    Set(p, Bone::LeftForeArm, Deg(-100.0f));
                    Set(p, Bone::RightForeArm, Deg(-100.0f));
                    break;
            }
            // Added to whatever drop the style has set, hence the +=. The absolute value gives two
            // dips for each cycle of the sway.
            p[Index(Bone::Hips)].drop += 0.05f * std::abs(s);
            break;
        }
        case FigurePose::Dead:
            // The hips rest 1.0 above the root, so this leaves them 0.22 up. Turning them by -84
            // tips the whole body onto its back, since every other bone hangs below them.
            p[Index(Bone::Hips)].drop = 0.78f;
            Set(p, Bone::Hips, Deg(-84.0f));
            Set(p, Bone::LeftArm, Deg(-10.0f, 0.0f, -75.0f));
            Set(p, Bone::RightArm, Deg(-10.0f, 0.0f, 80.0f));
            Set(p, Bone::LeftUpLeg, Deg(-12.0f, 0.0f, -10.0f));
            Set(p, Bone::RightUpLeg, Deg(-4.0f, 0.0f, 8.0f));
            Set(p, Bone::Head, Deg(-15.0f, 25.0f));
            break;
    }
    // Applied last so that it overrides the right arm of any pose while the legs and left arm
    // carry on. A dead figure keeps its fallen arm.
    if (grenade && pose != FigurePose::Dead) {
        Set(p, Bone::RightArm, Deg(-165.0f, 0.0f, 10.0f));
        Set(p, Bone::RightForeArm, Deg(-40.0f));
    }
    return p;
}

// Finds the figure's entry or builds it. Without hips it returns nullptr and stores nothing, so
// such an object is searched again in the next Update.
FigurePoser::Figure* FigurePoser::FigureFor(const Animator& animator, const World& world) {
    const GameObject& object = animator.gameObject();
    auto it = figures_.find(&object);
    // A different object at a reused address is a new figure.
    if (it != figures_.end() && it->second.object.lock().get() != &object) {
        figures_.erase(it);
        // The erase has invalidated the iterator; setting it to the end sends the code into the
        // building branch below.
        it = figures_.end();
    }
    if (it == figures_.end()) {
        const Transform* hips = object.transform().Find(figure::kBonePaths[0]);
        if (hips == nullptr) return nullptr;
        Figure f;
        f.object = world.WeakRef(const_cast<GameObject&>(object));
        // A missing bone keeps a null pointer and an empty weak reference. The raw Transform
        // pointer may be used only after checking that the weak reference has not expired, as
        // Update and BoneMatrices do.
        for (std::size_t b = 0; b < figure::kBoneCount; ++b) {
            if (Transform* bone = object.transform().Find(figure::kBonePaths[b])) {
                f.bones[b] = world.WeakRef(bone->gameObject());
                f.boneTransforms[b] = bone;
            }
        }
        it = figures_.emplace(&object, std::move(f)).first;
    }
    return &it->second;
}

void FigurePoser::Update(const World& world, float dt) {
    // The negated comparison also catches NaN. A dt of 0 freezes the blend, but the rest must
    // still run, because offsets left from the last Update no longer count.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    for (auto& [key, f] : figures_) f.seen = false;
    // Makes every offset stale in one step without freeing its node; the bones still showing are
    // stamped anew below.
    ++update_;
    freshOffsets_ = 0;
    auto setOffset = [&](const Transform& t, Offset offset) {
        offset.update = update_;
        offsets_[&t] = offset;
        ++freshOffsets_;
    };
    world.AllObjects(objects_);
    for (GameObject* object : objects_) {
        // Skipped objects are not marked as seen, so their figures are dropped at the end of this
        // Update.
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const Animator* animator = object->GetComponent<Animator>();
        if (animator == nullptr) continue;
        Figure* f = FigureFor(*animator, world);
        if (f == nullptr) continue;
        f->seen = true;

        f->pose = animator->pose;
        // A NaN or infinity added to the clock would stay there for good, so such a speed counts
        // as 1.
        const float speed = std::isfinite(animator->speed) ? animator->speed : 1.0f;
        // The clock carries on through changes of pose and speed, so a change of speed alters the
        // pace of a cycle without making its phase jump.
        f->clock += dt * speed;
        PoseTargets target = PoseFor(f->pose, f->clock, animator->danceStyle, animator->throwing);
        // The flinch is multiplied onto the pose's own rotation instead of replacing it. At 0.5 it
        // bends Spine1 back by 11 degrees and the head by a further 9.
        const float flinch =
            std::isfinite(animator->flinch) ? std::clamp(animator->flinch, 0.0f, 1.0f) : 0.0f;
        if (flinch > 0.0f && f->pose != FigurePose::Dead) {
            // Knocked back: the spine bends back and the head snaps after it.
            Set(target, Bone::Spine1, target[Index(Bone::Spine1)].rotation * Deg(-22.0f * flinch));
            Set(target, Bone::Head, target[Index(Bone::Head)].rotation * Deg(-18.0f * flinch));
        }
        const float scale = std::isfinite(animator->displayScale)
                                ? std::clamp(animator->displayScale, 0.25f, 4.0f)
                                : 1.0f;
        // Stored on the figure's root, from where WorldMatrix carries the size down to every bone.
        // It is applied at once, not blended.
        if (scale != 1.0f) setOffset(object->transform(), {IdentityRotation(), 0.0f, scale});
        const float rate = f->pose == FigurePose::Dead ? kFallRate : kBlendRate;
        // The exponential makes the blend independent of frame rate: two steps of 1/120 s cover as
        // much as one of 1/60 s. At speed 1 and 1/60 s the share is about 0.21, or 0.095 for the
        // fall at death.
        const float share = 1.0f - std::exp(-rate * dt * speed);
        for (std::size_t b = 0; b < figure::kBoneCount; ++b) {
            BoneTarget& c = f->current[b];
            // The result is the start of the next frame's blend, so it is normalised to keep
            // rounding errors from building up.
            c.rotation = glm::normalize(glm::slerp(c.rotation, target[b].rotation, share));
            c.drop += (target[b].drop - c.drop) * share;
            if (f->boneTransforms[b] != nullptr && !f->bones[b].expired()) {
                setOffset(*f->boneTransforms[b], {c.rotation, c.drop});
            }
        }
    }
    // Forget figures that went away (destroyed, or hidden: they start from the rest pose).
    for (auto it = figures_.begin(); it != figures_.end();) {
        // A figure that shows again gets a new entry, with its clock at 0 and all bones at
        // identity.
        it = it->second.seen ? std::next(it) : figures_.erase(it);
    }
    // Stale offsets of bones that went away are let go once they far outnumber the live ones.
    if (offsets_.size() > 2 * freshOffsets_ + kKeptStaleOffsets) {
        // With two complete figures of 14 bones at normal size, 28 offsets are fresh and the sweep
        // waits for more than 2 * 28 + 256 = 312 entries.
        for (auto it = offsets_.begin(); it != offsets_.end();) {
            it = it->second.update == update_ ? std::next(it) : offsets_.erase(it);
        }
    }
    // Keeps the capacity for the next Update but no object pointers, which could dangle by then.
    objects_.clear();
}

const FigurePoser::Offset* FigurePoser::OffsetOf(const Transform& transform) const {
    auto it = offsets_.find(&transform);
    return it != offsets_.end() && it->second.update == update_ ? &it->second : nullptr;
}

// Walks from the object up to its topmost ancestor, so the result holds only as long as the
// hierarchy and the last Update's offsets do. Objects without an offset use their plain local
// values.
Mat4 FigurePoser::WorldMatrix(const Transform& transform) const {
    Mat4 m(1.0f);
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        Vec3 position = t->localPosition();
        Quat rotation = t->localRotation();
        float scale = 1.0f;
        if (const Offset* offset = OffsetOf(*t)) {
            // Taken off the local position, before any rotation of this bone, so the drop goes
            // down in the parent's space even when the hips are tipped over.
            position.y -= offset->drop;
            // Multiplied on the right, so the offset turns about the bone's own axes on top of its
            // authored rotation.
            rotation = rotation * offset->rotation;
            scale = offset->scale;
        }
        const Mat4 local = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
                           glm::scale(Mat4(1.0f), t->localScale() * scale);
        // Each parent goes on the left, because its transform applies after the child's.
        m = local * m;
    }
    return m;
}

FigurePose FigurePoser::PoseOf(const GameObject& object) const {
    auto it = figures_.find(&object);
    return it != figures_.end() ? it->second.pose : FigurePose::Stand;
}

// When it returns false, `out` is left untouched.
bool FigurePoser::BoneMatrices(const GameObject& object,
                               std::array<Mat4, figure::kBoneCount>& out) const {
    auto it = figures_.find(&object);
    if (it == figures_.end()) return false;
    const Figure& f = it->second;
    for (std::size_t b = 0; b < figure::kBoneCount; ++b) {
        const Transform* t = f.boneTransforms[b];
        if (t != nullptr && !f.bones[b].expired()) {
            out[b] = WorldMatrix(*t);
        } else {
            // Works because each entry of kParents comes earlier in the enum than its bone, so the
            // parent's matrix is already filled in. Missing hips fall back to the figure root.
            const figure::Bone parent = figure::kParents[b];
            out[b] = parent == figure::Bone::Count ? WorldMatrix(object.transform())
                                                   : out[static_cast<std::size_t>(parent)];
        }
    }
    return true;
}

Quat FigurePoser::BoneOffset(const Transform& bone) const {
    const Offset* offset = OffsetOf(bone);
    return offset != nullptr ? offset->rotation : IdentityRotation();
}

}  // namespace hf
