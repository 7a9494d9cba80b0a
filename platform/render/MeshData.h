#pragma once
// Triangle meshes made in code for the primitive shapes the scenes use. Pure CPU data, so
// tests check them without a GL context.
//
// Sizes in local units: box 1 x 1 x 1, sphere diameter 1, cylinder and capsule 2 tall with
// radius 0.5 along Y, plane 10 x 10 in XZ facing +Y; every shape is centred on its origin.
// Winding: front faces are counter-clockwise as seen from outside in our left-handed space,
// which means cross(b - a, c - a) points into the shape.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Renderable.h"

namespace hf {

/// Colour regions of one mesh (a figure's shirt, skin, shorts and shoes).
inline constexpr int kMeshRegions = 4;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    /// Figures: the bone (figure::Bone) the vertex moves with, its position in that bone's
    /// frame. Other meshes: 0.
    float bone = 0.0f;
    /// Which region colour paints the vertex, 0 to kMeshRegions - 1.
    float region = 0.0f;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

/// The mesh of a primitive shape. `segments` sets the roundness of curved shapes (clamped to
/// 6..64).
MeshData BuildPrimitiveMesh(MeshKind kind, int segments = 24);

/// Adds `part` to `mesh` moved by `transform` (normals turned with it), every vertex on `bone`
/// and painted with `region`.
void AppendMesh(MeshData& mesh, const MeshData& part, const Mat4& transform, int bone = 0,
                int region = 0);
/// A capsule of `radius` whose half-sphere ends are centred on `a` and `b`.
MeshData CapsuleBetween(Vec3 a, Vec3 b, float radius, int segments = 16);

/// The mannequin (`big`: the boss's heavier build), every vertex in its bone's frame; its
/// regions are shirt 0, skin 1, shorts 2, shoes 3. Each limb and torso segment is a capsule
/// whose ends sit on the joints, so parts stay joined however the bones turn.
MeshData BuildFigureMesh(bool big, int segments = 16);
/// A model mesh: the guns (grip at the origin, barrel along +Z, muzzle at GunLength), the worn
/// cap and glasses, the umbrella shield, the attack marker, the tracer and the covers.
MeshData BuildModelMesh(MeshKind kind, int segments = 16);
/// How far along +Z a gun's muzzle is from its grip (0 for what is no gun).
float GunLength(MeshKind kind);

}  // namespace hf
