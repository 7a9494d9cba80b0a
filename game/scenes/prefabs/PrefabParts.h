#pragma once
// The pieces several prefabs are made of: the articulated figure with its health label (character,
// enemies, boss), a drawn mesh, a screen canvas, and the measures the figures share.

#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderable.h"

namespace hf {
class GameObject;
class Text;
class Transform;
class World;
}  // namespace hf

namespace hf::game {

/// Weapons the character can carry, as the shop's catalogue lists them; every gun and award
/// list has one entry per weapon.
int WeaponCount(const World& world);
/// Enemy and boss muzzle in their own frame; the level files' line-of-fire check uses the same.
inline constexpr Vec3 kMuzzle{0.3f, 1.4f, 0.6f};
inline constexpr Vec3 kHeadBone{0.0f, 1.6f, 0.0f};

/// A turn of `degrees` about the vertical axis.
inline Quat Yaw(float degrees) { return EulerDegrees(Vec3(0.0f, degrees, 0.0f)); }

/// Draws `object` as a `kind` mesh in a material of its own name.
void AddMesh(GameObject& object, MeshKind kind, Vec4 color);

/// A full-screen interface canvas drawn in `order` (higher on top).
GameObject& ScreenCanvas(World& world, std::string name, int order);

/// The articulated body every character, enemy and boss model carries. Its bone chain ends in
/// the head bone at the child path the aiming looks up, 1.6 above the model's origin. The model
/// also gets the FigurePoseDriver that tells the renderer its pose.
void BuildBody(World& world, Transform& model, Vec4 shirt, MaterialRef material = {},
               bool big = false);

/// Puts a `gun` model (one of the gun mesh kinds) in the right hand of the figure on `model`.
GameObject* AddHeldGun(World& world, Transform& model, MeshKind gun, Vec4 color);

/// The attack tell over an opponent's head, and the look that shows it, flashes and flinches.
void AddOpponentLook(World& world, Transform& model, float markerHeight);

/// The health label over a figure: a world-space canvas named "Canvas" with its text, turned to
/// face the camera.
Text& BuildHealthCanvas(World& world, Transform& figure);

}  // namespace hf::game
