#pragma once
// The articulated figure of the character, the enemies and the boss: a bone hierarchy with the
// bone names and rest places of platform/render/FigureBones.h, and on the parent one mannequin
// mesh that the renderer bends with the bones. The figure stands on its parent's origin facing
// +Z, about 1.8 units tall. Give the parent an Animator and the renderer poses the figure from
// its parameters.

#include "platform/core/Math.h"
#include "platform/engine/Material.h"

namespace hf {
class GameObject;
class Transform;
class World;
}  // namespace hf

namespace hf::game {

struct FigureLook {
    Vec4 body{0.25f, 0.45f, 0.85f, 1.0f};  ///< shirt and sleeves
    Vec4 legs{0.20f, 0.22f, 0.30f, 1.0f};  ///< shorts and thighs
    Vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};  ///< head, neck, forearms, hands, shins
    Vec4 shoes{0.12f, 0.12f, 0.14f, 1.0f};
    /// When set, the shirt is this shared material's colour (one body material shows the
    /// chosen outfit).
    MaterialRef bodyMaterial;
    /// The boss's heavier build.
    bool big = false;
};

/// Builds the bones and parts under `parent` and returns the "mixamorig:Hips" object. Call it
/// inside the prefab's World::BuildScope like any other part of a prefab.
GameObject& BuildFigure(World& world, Transform& parent, const FigureLook& look = {});

}  // namespace hf::game
