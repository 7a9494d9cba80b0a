#pragma once
// The head bone of every enemy and boss model, found by its child path under the model.

#include <string_view>

#include "platform/engine/Transform.h"

namespace hf::game {

inline constexpr std::string_view kHeadBonePath =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/"
    "mixamorig:Head";

/// The model's head bone; the model itself when its data lacks the bone, so an aim is never lost.
inline Transform& HeadBone(Transform& model) {
    Transform* head = model.Find(kHeadBonePath);
    return head != nullptr ? *head : model;
}

}  // namespace hf::game
