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

/// The last step of a bone's path: its object's name.
inline constexpr std::string_view BoneName(Bone bone) {
    const std::string_view path = kBonePaths[static_cast<std::size_t>(bone)];
    return path.substr(path.rfind('/') + 1);
}

}  // namespace hf::figure
