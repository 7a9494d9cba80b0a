/*
 * Creates one object per bone, nested as the parent table says, then puts a single mesh on the
 * root and colours it from the look. The bones carry no mesh of their own.
 */
#include "game/presentation/FigureBuilder.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"

namespace hf::game {

GameObject& BuildFigure(World& world, Transform& parent, const FigureLook& look) {
    World::BuildScope scope(world);
    std::array<GameObject*, figure::kBoneCount> bones{};
    // Parents must come before their children in the table: a child reads its parent's entry in
    // bones, which is null until that bone has been created. Bone::Count marks a bone that hangs
    // directly from the root.
    for (std::size_t b = 0; b < figure::kBoneCount; ++b) {
        const figure::Bone up = figure::kParents[b];
        Transform& holder =
            up == figure::Bone::Count ? parent : bones[static_cast<std::size_t>(up)]->transform();
        const figure::RestOffset o = figure::kRestOffsets[b];
        GameObject& bone = world.CreateObject(
            std::string(figure::BoneName(static_cast<figure::Bone>(b))), &holder);
        bone.transform().SetLocalPosition(Vec3(o.x, o.y, o.z));
        bones[b] = &bone;
    }
    // One mannequin on the root, bent by the bones when drawn.
    auto& mesh = parent.gameObject().AddComponent<MeshRenderer>(
        look.big ? MeshKind::BigFigure : MeshKind::Figure,
        look.bodyMaterial ? look.bodyMaterial : MakeMaterial("FigureBody", look.body));
    // White, so that the shared material's own colour shows on the shirt.
    if (look.bodyMaterial) mesh.tint = Vec4(1.0f);
    mesh.skin = look.skin;
    mesh.legs = look.legs;
    mesh.shoes = look.shoes;
    return *bones[0];
}

}  // namespace hf::game
