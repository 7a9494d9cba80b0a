// The "Wall" part: one box of cover, tagged "wall", that stops bullets and hides the character.

#include <cmath>
#include <string>

#include "game/flow/Tags.h"
#include "game/presentation/LevelTheme.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace hf::game {

namespace {

void BuildWall(World& world, LevelBuild& build, const WallData& data, int index) {
    GameObject& o = world.CreateObject("Wall" + std::to_string(index));
    o.SetTag(tags::Wall);
    o.transform().SetPosition(data.position);
    o.transform().SetRotation(Yaw(data.yaw));
    o.transform().SetLocalScale(data.size);
    o.AddComponent<BoxCollider>();
    // Covers look like things of the theme: waist-high ones sandbags, crates or barrels, taller
    // ones blocks. Only long, low walls stay bags; a barrel stands only where it fits round.
    const LevelTheme& theme = build.theme != nullptr ? *build.theme : ThemeForBuildIndex(0);
    const bool low = data.size.y <= 1.4f;
    MeshKind kind = low ? theme.lowCover : theme.tallCover;
    if (kind == MeshKind::Barrel && std::abs(data.size.x - data.size.z) > 0.5f)
        kind = MeshKind::Crate;
    AddMesh(o, kind, Vec4(low ? theme.lowColor : theme.tallColor, 1.0f));
    o.GetComponent<MeshRenderer>()->pattern = low ? theme.lowPattern : theme.tallPattern;
}

[[maybe_unused]] const bool registered = PrefabRegistry<WallPrefab>::Register("Wall", &BuildWall);

}  // namespace

}  // namespace hf::game
