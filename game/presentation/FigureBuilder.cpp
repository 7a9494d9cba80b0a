#include "game/presentation/FigureBuilder.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"

namespace hf::game {

namespace {

using figure::Bone;

struct Builder {
    World& world;
    const FigureLook& look;
    MaterialRef material;

    GameObject& AddBone(Bone bone, Transform& parent, Vec3 localPosition) {
        GameObject& o = world.CreateObject(std::string(figure::BoneName(bone)), &parent);
        o.transform().SetLocalPosition(localPosition);
        return o;
    }
    void AddPart(GameObject& bone, MeshKind kind, Vec3 centre, Vec3 size, Vec4 colour) {
        GameObject& part = world.CreateObject("mesh", &bone.transform());
        part.transform().SetLocalPosition(centre);
        part.transform().SetLocalScale(size);
        auto& mesh = part.AddComponent<MeshRenderer>(kind, material);
        mesh.tint = colour;
    }
    // A capsule is 2 units tall at scale 1: `length` is the whole part's length.
    void AddLimb(GameObject& bone, float length, float thickness, Vec4 colour) {
        AddPart(bone, MeshKind::Capsule, {0.0f, -length * 0.5f, 0.0f},
                {thickness, length * 0.5f, thickness}, colour);
    }
    void AddArm(Bone arm, Bone foreArm, GameObject& chest, float side) {
        GameObject& upper = AddBone(arm, chest.transform(), {0.235f * side, 0.10f, 0.0f});
        AddLimb(upper, 0.30f, 0.11f, look.body);
        GameObject& lower = AddBone(foreArm, upper.transform(), {0.0f, -0.29f, 0.0f});
        AddLimb(lower, 0.27f, 0.095f, look.skin);
        AddPart(lower, MeshKind::Sphere, {0.0f, -0.29f, 0.0f}, Vec3(0.105f), look.skin);
    }
    void AddLeg(Bone upLeg, Bone leg, GameObject& hips, float side) {
        GameObject& thigh = AddBone(upLeg, hips.transform(), {0.10f * side, -0.05f, 0.0f});
        AddLimb(thigh, 0.46f, 0.15f, look.legs);
        GameObject& shin = AddBone(leg, thigh.transform(), {0.0f, -0.46f, 0.0f});
        AddLimb(shin, 0.44f, 0.12f, look.skin);
        AddPart(shin, MeshKind::Box, {0.0f, -0.45f, 0.05f}, {0.12f, 0.07f, 0.24f}, look.shoes);
    }
};

}  // namespace

GameObject& BuildFigure(World& world, Transform& parent, const FigureLook& look) {
    World::BuildScope scope(world);
    Builder b{world, look, look.bodyMaterial};
    // The bone offsets put the head bone 1.6 above the parent (1 + 0.1 + 0.15 + 0.15 + 0.1 +
    // 0.1, summed in this order): the height the aiming of every level was tuned to.
    GameObject& hips = b.AddBone(Bone::Hips, parent, {0.0f, 1.0f, 0.0f});
    b.AddPart(hips, MeshKind::Box, {0.0f, 0.0f, 0.0f}, {0.34f, 0.17f, 0.21f}, look.legs);
    GameObject& spine = b.AddBone(Bone::Spine, hips.transform(), {0.0f, 0.1f, 0.0f});
    b.AddPart(spine, MeshKind::Box, {0.0f, 0.07f, 0.0f}, {0.32f, 0.15f, 0.19f}, look.body);
    GameObject& spine1 = b.AddBone(Bone::Spine1, spine.transform(), {0.0f, 0.15f, 0.0f});
    b.AddPart(spine1, MeshKind::Box, {0.0f, 0.08f, 0.0f}, {0.36f, 0.17f, 0.21f}, look.body);
    GameObject& spine2 = b.AddBone(Bone::Spine2, spine1.transform(), {0.0f, 0.15f, 0.0f});
    b.AddPart(spine2, MeshKind::Box, {0.0f, 0.07f, 0.0f}, {0.42f, 0.15f, 0.23f}, look.body);
    GameObject& neck = b.AddBone(Bone::Neck, spine2.transform(), {0.0f, 0.1f, 0.0f});
    b.AddPart(neck, MeshKind::Cylinder, {0.0f, 0.04f, 0.0f}, {0.10f, 0.05f, 0.10f}, look.skin);
    GameObject& head = b.AddBone(Bone::Head, neck.transform(), {0.0f, 0.1f, 0.0f});
    b.AddPart(head, MeshKind::Sphere, {0.0f, 0.12f, 0.01f}, {0.24f, 0.26f, 0.25f}, look.skin);
    // A darker band at eye height shows which way the head faces.
    b.AddPart(head, MeshKind::Box, {0.0f, 0.14f, 0.10f}, {0.17f, 0.04f, 0.06f}, look.shoes);
    b.AddArm(Bone::LeftArm, Bone::LeftForeArm, spine2, -1.0f);
    b.AddArm(Bone::RightArm, Bone::RightForeArm, spine2, 1.0f);
    b.AddLeg(Bone::LeftUpLeg, Bone::LeftLeg, hips, -1.0f);
    b.AddLeg(Bone::RightUpLeg, Bone::RightLeg, hips, 1.0f);
    return hips;
}

}  // namespace hf::game
