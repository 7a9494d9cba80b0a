#pragma once
// The bones of an articulated figure, by name. A figure is an object
// hierarchy: the root carries the Animator, "mixamorig:Hips" sits under it, and every other bone
// hangs under its parent bone. The pose system looks bones up by these names; the figure builder
// makes them. Header only, so game code can name bones without linking the renderer.

#include <array>
#include <cstdint>
#include <string_view>

namespace hf::figure {

enum class Bone : std::uint8_t {
    Hips,
    Spine,
    Spine1,
    Spine2,
    Neck,
    Head,
    LeftArm,
    LeftForeArm,
    RightArm,
    RightForeArm,
    LeftUpLeg,
    LeftLeg,
    RightUpLeg,
    RightLeg,
    Count
};

inline constexpr std::size_t kBoneCount = static_cast<std::size_t>(Bone::Count);

/// Each bone's path below the figure root.
inline constexpr std::array<std::string_view, kBoneCount> kBonePaths = {
    "mixamorig:Hips",
    "mixamorig:Hips/mixamorig:Spine",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/"
    "mixamorig:Head",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftArm",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftArm/"
    "mixamorig:LeftForeArm",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightArm",
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightArm/"
    "mixamorig:RightForeArm",
    "mixamorig:Hips/mixamorig:LeftUpLeg",
    "mixamorig:Hips/mixamorig:LeftUpLeg/mixamorig:LeftLeg",
    "mixamorig:Hips/mixamorig:RightUpLeg",
    "mixamorig:Hips/mixamorig:RightUpLeg/mixamorig:RightLeg",
};

/// The bone each bone hangs from (the hips hang from the figure root: Count).
inline constexpr std::array<Bone, kBoneCount> kParents = {
    Bone::Count, Bone::Hips,      Bone::Spine,   Bone::Spine1,     Bone::Spine2,
    Bone::Neck,  Bone::Spine2,    Bone::LeftArm, Bone::Spine2,     Bone::RightArm,
    Bone::Hips,  Bone::LeftUpLeg, Bone::Hips,    Bone::RightUpLeg,
};

struct RestOffset {
    float x, y, z;
};
/// Each bone's place in its parent bone at rest (unturned), in figure units. The head bone
/// sums to 1.6 above the root: the height the aiming of every level was tuned to.
inline constexpr std::array<RestOffset, kBoneCount> kRestOffsets = {{
    {0.0f, 1.0f, 0.0f},     // Hips, above the root
    {0.0f, 0.1f, 0.0f},     // Spine
    {0.0f, 0.15f, 0.0f},    // Spine1
    {0.0f, 0.15f, 0.0f},    // Spine2
    {0.0f, 0.1f, 0.0f},     // Neck
    {0.0f, 0.1f, 0.0f},     // Head
    {-0.235f, 0.1f, 0.0f},  // LeftArm (shoulder)
    {0.0f, -0.29f, 0.0f},   // LeftForeArm (elbow)
    {0.235f, 0.1f, 0.0f},   // RightArm
    {0.0f, -0.29f, 0.0f},   // RightForeArm
    {-0.1f, -0.05f, 0.0f},  // LeftUpLeg (hip joint)
    {0.0f, -0.46f, 0.0f},   // LeftLeg (knee)
    {0.1f, -0.05f, 0.0f},   // RightUpLeg
    {0.0f, -0.46f, 0.0f},   // RightLeg
}};

/// Where the hand holds a gun, in the forearm bone.
inline constexpr RestOffset kGrip{0.0f, -0.30f, 0.0f};

/// The last step of a bone's path: its object's name.
inline constexpr std::string_view BoneName(Bone bone) {
    const std::string_view path = kBonePaths[static_cast<std::size_t>(bone)];
    return path.substr(path.rfind('/') + 1);
}

}  // namespace hf::figure
