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

namespace hf {

enum class PrimitiveMesh : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Count };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

/// The mesh of a primitive shape. `segments` sets the roundness of curved shapes (clamped to
/// 6..64).
MeshData BuildPrimitiveMesh(PrimitiveMesh kind, int segments = 24);

}  // namespace hf
