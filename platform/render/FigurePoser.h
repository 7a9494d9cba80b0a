#pragma once
// Simple poses for articulated figures: cover crouch, leaning out to the right or left, standing
// to shoot, aiming, running and walking, the dances, the grenade throw and the fall at death. The
// pose is the one the game put on the figure's Animator (pose, danceStyle, throwing); the poser
// reads no parameter. Poses blend over a few frames.
//
// The poses are drawn only: the poser never writes a Transform. It keeps a posed local rotation
// (and a hips drop) per bone, and WorldMatrix composes an object's matrix with them, so the game's
// state (the head bone the bullets aim at) is the same with or without a window.
//
// A figure is an object with an Animator and a child "mixamorig:Hips" (see FigureBones.h). Bones
// are looked up once per figure, when the poser first sees it; a figure without hips is not posed,
// and missing limbs are skipped.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/FigurePose.h"
#include "platform/render/FigureBones.h"

namespace hf {

class Animator;
class GameObject;
class Transform;
class World;

/// One bone's offset from its authored local rotation, and the drop of the hips.
struct BoneTarget {
    Quat rotation = IdentityRotation();
    float drop = 0.0f;  // hips only: metres down, in the parent's space
};
using PoseTargets = std::array<BoneTarget, figure::kBoneCount>;

/// The dances a figure knows, one per dance the shop sells; a style number picks one modulo this.
inline constexpr int kDanceStyles = 6;

/// The target of a pose at animation time `t` seconds (for the cyclic ones). `danceStyle` picks
/// one of the dances; `grenade` raises the right arm to throw.
PoseTargets PoseFor(FigurePose pose, float t, int danceStyle = 0, bool grenade = false);

class FigurePoser {
public:
    /// Blend rate per second: the share of the way to the target covered is 1 - exp(-rate * dt).
    static constexpr float kBlendRate = 14.0f;
    /// The fall at death is slower, so it reads as a fall.
    static constexpr float kFallRate = 6.0f;

    /// Advances every showing figure by `dt` game seconds (0 freezes the poses, as when paused).
    void Update(const World& world, float dt);
    /// The object's world matrix with the posed bones of its ancestors (and itself) applied.
    Mat4 WorldMatrix(const Transform& transform) const;
    /// The pose a figure is in (Stand for an object the poser does not know).
    FigurePose PoseOf(const GameObject& figure) const;
    /// The current (blended) local rotation offset of a bone, identity when not posed.
    Quat BoneOffset(const Transform& bone) const;
    /// The posed world matrix of each of the figure's bones (a missing bone takes its parent's);
    /// false for an object the poser does not know.
    bool BoneMatrices(const GameObject& figure, std::array<Mat4, figure::kBoneCount>& out) const;
    std::size_t figureCount() const { return figures_.size(); }

private:
    struct Figure {
        std::weak_ptr<GameObject> object;
        std::array<std::weak_ptr<GameObject>, figure::kBoneCount> bones;
        std::array<Transform*, figure::kBoneCount> boneTransforms{};
        PoseTargets current;
        FigurePose pose = FigurePose::Stand;
        float clock = 0.0f;
        bool seen = false;
    };
    struct Offset {
        Quat rotation;
        float drop;
        float scale = 1.0f;        // the figure root's drawn size
        std::uint64_t update = 0;  // the Update that set it; older ones are stale
    };
    /// The offset Update set for `transform` last, or nullptr.
    const Offset* OffsetOf(const Transform& transform) const;
    Figure* FigureFor(const Animator& animator, const World& world);

    std::unordered_map<const GameObject*, Figure> figures_;
    // Kept from one Update to the next with their nodes, so a steady frame allocates nothing;
    // an entry counts only in the Update that set it.
    std::unordered_map<const Transform*, Offset> offsets_;
    std::uint64_t update_ = 0;
    std::size_t freshOffsets_ = 0;
    std::vector<GameObject*> objects_;
};

}  // namespace hf
