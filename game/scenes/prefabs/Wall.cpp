// The "Wall" part: one box of cover, tagged "wall", that stops bullets and hides the character.

#include <string>

#include "game/flow/Tags.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace hf::game {

namespace {

void BuildWall(World& world, LevelBuild&, const WallData& data, int index) {
    GameObject& o = world.CreateObject("Wall" + std::to_string(index));
    o.SetTag(tags::Wall);
    o.transform().SetPosition(data.position);
    o.transform().SetRotation(Yaw(data.yaw));
    o.transform().SetLocalScale(data.size);
    o.AddComponent<BoxCollider>();
    AddMesh(o, MeshKind::Box, Vec4(0.55f, 0.5f, 0.45f, 1.0f));
}

[[maybe_unused]] const bool registered = PrefabRegistry<WallPrefab>::Register("Wall", &BuildWall);

}  // namespace

}  // namespace hf::game
