#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hf {
namespace {

struct ShapeCase {
    MeshKind kind;
    Vec3 halfExtent;  // the bounding box the shape must fill
};

// Every shape: indices in range, unit normals, the stated size, and every triangle wound so that
// back-face culling keeps the outside (a wrong winding makes shapes vanish or look inside-out).
TEST(MeshData, ShapesAreClosedToSizeAndWoundForCulling) {
    const ShapeCase cases[] = {
        {MeshKind::Box, {0.5f, 0.5f, 0.5f}},      {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Cylinder, {0.5f, 1.0f, 0.5f}}, {MeshKind::Capsule, {0.5f, 1.0f, 0.5f}},
        {MeshKind::Plane, {5.0f, 0.0f, 5.0f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData mesh = BuildPrimitiveMesh(c.kind);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f);
            EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f);
        }
        int wrong = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const MeshVertex& p = mesh.vertices[mesh.indices[i]];
            const MeshVertex& q = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& r = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 face = glm::cross(q.position - p.position, r.position - p.position);
            // Left-handed space, counter-clockwise front faces: the cross product points inwards.
            if (glm::dot(face, p.normal + q.normal + r.normal) >= 0.0f) ++wrong;
            // Closed shapes: the face normal agrees with the outward position direction too.
            if (c.kind != MeshKind::Plane) {
                const Vec3 centre = (p.position + q.position + r.position) / 3.0f;
                if (glm::dot(face, centre) >= 0.0f) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MeshData, SegmentsAreClampedSoNoShapeOverflowsItsIndices) {
    for (int segments : {-5, 0, 6, 64, 1000}) {
        const MeshData mesh = BuildPrimitiveMesh(MeshKind::Sphere, segments);
        EXPECT_LT(mesh.vertices.size(), 65536u) << segments;
        EXPECT_GE(mesh.indices.size(), 3u * 6u) << segments;
    }
}

}  // namespace
}  // namespace hf
