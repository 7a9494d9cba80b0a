// The "Camera" part, the camera rig: the follow camera with the level's framing factors per
// stage, the shop view in front of the character looking back at it, the scene's sun and the
// drawn floor.

#include "platform/engine/Camera.h"
#include "game/flow/ObjectNames.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/UpdateOffsetCamera.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"

namespace hf::game {

namespace {

/// The follow camera's height above the character: over the cover walls, so the enemy in front
/// stays in view while the character crouches.
constexpr float kCameraHeight = 2.6f;

void BuildCamera(World& world, LevelBuild& build) {
    const Vec3 player = build.playerStart;
    const float yaw = build.cameraYaw;
    const CameraFactors& factors = build.camera;
    GameObject& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    const Vec3 behind = Yaw(yaw) * Vec3(-0.6f, 0.0f, -3.2f);
    o.transform().SetPosition(player + behind + Vec3(0.0f, kCameraHeight, 0.0f));
    o.transform().LookAt(player + Yaw(yaw) * Vec3(0.0f, 1.2f, 8.0f));
    auto& follow = o.AddComponent<CameraFollow>();
    follow.offset = Vec3(behind.x, kCameraHeight, behind.z);
    follow.offsetY = kCameraHeight;
    auto& stages = o.AddComponent<UpdateOffsetCamera>();
    stages.offsetsX = factors.offsetsX;
    stages.offsetsZ = factors.offsetsZ;
    stages.selectWait = factors.selectWait;
    stages.waitTime = factors.waitTime;

    GameObject& shop = world.CreateObject(std::string(names::ShopCamPosition));
    shop.transform().SetPosition(player + Yaw(yaw) * Vec3(0.0f, 1.5f, 3.0f));
    shop.transform().LookAt(player + Vec3(0.0f, 1.0f, 0.0f));

    GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().SetRotation(EulerDegrees(Vec3(50.0f, yaw - 30.0f, 0.0f)));
    sun.AddComponent<Light>();
    // The floor is drawn only: nothing in a level falls, and bullets end on walls.
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition(Vec3(player.x, 0.0f, player.z));
    ground.transform().SetLocalScale(Vec3(12.0f, 1.0f, 12.0f));  // the plane is 10 units wide
    AddMesh(ground, MeshKind::Plane, Vec4(0.42f, 0.47f, 0.38f, 1.0f));
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("Camera", &BuildCamera);

}  // namespace

}  // namespace hf::game
