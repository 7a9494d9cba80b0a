// The mannequin stays one body in every pose the poser makes, and the gun in an opponent's
// hand points its muzzle where the game fires that opponent's bullets from.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/presentation/FigureBuilder.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"
#include "platform/render/FigurePoser.h"
#include "platform/render/MeshData.h"

namespace hf::game {
namespace {

/// The mesh's closed parts (its connected pieces of triangles), each a list of vertex indices.
std::vector<std::vector<std::size_t>> PartsOf(const MeshData& mesh) {
    std::vector<std::size_t> up(mesh.vertices.size());
    for (std::size_t i = 0; i < up.size(); ++i) up[i] = i;
    const auto find = [&](std::size_t i) {
        while (up[i] != i) i = up[i] = up[up[i]];
        return i;
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        up[find(mesh.indices[i + 1])] = find(mesh.indices[i]);
        up[find(mesh.indices[i + 2])] = find(mesh.indices[i]);
    }
    std::vector<std::vector<std::size_t>> parts;
    std::vector<std::size_t> partOf(up.size(), SIZE_MAX);
    std::vector<bool> used(up.size(), false);
    for (std::uint16_t i : mesh.indices) used[i] = true;
    for (std::size_t i = 0; i < up.size(); ++i) {
        if (!used[i]) continue;  // a pole vertex no triangle kept
        std::size_t& p = partOf[find(i)];
        if (p == SIZE_MAX) {
            p = parts.size();
            parts.emplace_back();
        }
        parts[p].push_back(i);
    }
    return parts;
}

/// How far a joint lies outside every part of a bone (0 when inside one): the crack a viewer
/// would see there. A part's nearest vertex and its normal say which side the joint is on.
float OutsideBy(const MeshData& mesh, const std::vector<std::vector<std::size_t>>& parts,
                const std::array<Mat4, figure::kBoneCount>& bones, std::size_t bone, Vec3 joint) {
    float least = 1e9f;
    for (const auto& part : parts) {
        if (static_cast<std::size_t>(std::lround(mesh.vertices[part[0]].bone)) != bone) continue;
        const Mat4& m = bones[bone];
        float best = 1e9f, outside = 0.0f;
        for (std::size_t i : part) {
            const MeshVertex& v = mesh.vertices[i];
            const Vec3 p = Vec3(m * Vec4(v.position, 1.0f));
            const float d = glm::length(p - joint);
            if (d < best) {
                best = d;
                outside =
                    std::max(0.0f, glm::dot(joint - p, glm::normalize(glm::mat3(m) * v.normal)));
            }
        }
        least = std::min(least, outside);
    }
    return least;
}

TEST(FigureMesh, EveryJointStaysClosedInEveryPoseAndBlend) {
    constexpr float kTolerance = 0.002f;  // two millimetres
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big figure" : "figure");
        World world;
        GameObject& root = world.CreateObject("Figure");
        auto& anim = root.AddComponent<Animator>();
        FigureLook look;
        look.big = big;
        BuildFigure(world, root.transform(), look);
        const MeshData mesh = BuildFigureMesh(big);
        const auto parts = PartsOf(mesh);
        FigurePoser poser;
        std::array<Mat4, figure::kBoneCount> bones{};
        float worst = 0.0f, worstOutside = 0.0f;
        // Each pose in turn, from the one before, so the blends between them are checked too.
        for (int pose = 0; pose <= static_cast<int>(FigurePose::AimLow); ++pose) {
            // Every dance; the other poses' variants are the throw and the flinch.
            const int variants = pose == static_cast<int>(FigurePose::Dance) ? kDanceStyles : 3;
            for (int variant = 0; variant < variants; ++variant) {
                anim.pose = static_cast<FigurePose>(pose);
                anim.danceStyle = variant;
                anim.throwing = variant == 1;
                anim.flinch = variant == 2 ? 1.0f : 0.0f;
                for (int frame = 0; frame < 40; ++frame) {
                    poser.Update(world, 1.0f / 30.0f);
                    ASSERT_TRUE(poser.BoneMatrices(root, bones));
                    for (std::size_t b = 1; b < figure::kBoneCount; ++b) {
                        const auto parent = static_cast<std::size_t>(figure::kParents[b]);
                        const figure::RestOffset o = figure::kRestOffsets[b];
                        const Vec3 viaParent = Vec3(bones[parent] * Vec4(o.x, o.y, o.z, 1.0f));
                        const Vec3 viaChild = Vec3(bones[b][3]);
                        worst = std::max(worst, glm::length(viaParent - viaChild));
                        worstOutside =
                            std::max({worstOutside, OutsideBy(mesh, parts, bones, parent, viaChild),
                                      OutsideBy(mesh, parts, bones, b, viaChild)});
                    }
                }
            }
        }
        EXPECT_LT(worst, kTolerance) << "a bone left its parent's joint";
        EXPECT_LT(worstOutside, kTolerance) << "a part does not reach its joint";
    }
}

struct MuzzleCase {
    const char* what;
    MeshKind gun;
    FigurePose pose;
    float scale;
};

TEST(FigureMesh, OpponentsGunPointsItsMuzzleWhereTheirBulletsStart) {
    const MuzzleCase cases[] = {
        {"enemy", MeshKind::Pistol, FigurePose::Aim, 1.0f},
        {"boss", MeshKind::Smg, FigurePose::AimLow, 1.15f},
    };
    for (const MuzzleCase& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject& root = world.CreateObject("Figure");
        root.transform().SetPosition(Vec3(4.0f, 0.0f, -2.0f));
        root.transform().SetRotation(Yaw(35.0f));
        auto& anim = root.AddComponent<Animator>();
        BuildFigure(world, root.transform());
        GameObject* gun = AddHeldGun(world, root.transform(), c.gun, Vec4(1.0f));
        ASSERT_NE(gun, nullptr);
        anim.pose = c.pose;
        anim.displayScale = c.scale;
        FigurePoser poser;
        for (int i = 0; i < 60; ++i) poser.Update(world, 1.0f / 30.0f);
        const float length = GunLength(static_cast<MeshKind>(c.gun));
        const Vec3 muzzle =
            Vec3(poser.WorldMatrix(gun->transform()) * Vec4(0.0f, 0.0f, length, 1.0f));
        const Vec3 fired = root.transform().TransformPoint(kMuzzle);
        EXPECT_LT(glm::length(muzzle - fired), 0.03f)
            << "muzzle " << muzzle.x << ", " << muzzle.y << ", " << muzzle.z;
        // And the barrel points ahead, the way the bullets fly.
        const Vec3 barrel =
            glm::normalize(glm::mat3(poser.WorldMatrix(gun->transform())) * kForward);
        EXPECT_GT(glm::dot(barrel, root.transform().forward()), 0.9f);
    }
}

}  // namespace
}  // namespace hf::game
