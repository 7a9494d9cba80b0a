// The "Camera" part, the camera rig: the follow camera with the level's framing factors per
// stage, the shop view in front of the character looking back at it, the scene's sun and the
// drawn floor.

#include "platform/engine/Camera.h"
#include "game/flow/ObjectNames.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/LevelTheme.h"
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

    const LevelTheme& theme = build.theme != nullptr ? *build.theme : ThemeForBuildIndex(0);
    auto& camera = *o.GetComponent<Camera>();
    camera.backgroundColor = Vec4(theme.horizon, 1.0f);
    camera.skyColor = Vec4(theme.skyTop, 1.0f);
    camera.fogStart = theme.fogStart;
    camera.fogEnd = theme.fogEnd;

    // The sun shines over the character's shoulder, so faces towards the camera are lit.
    GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().SetRotation(EulerDegrees(Vec3(theme.sunPitch, yaw - 30.0f, 0.0f)));
    auto& light = sun.AddComponent<Light>();
    light.color = theme.sunColor;
    // With the ambient light, a face turned to the sun comes out a little above its colour.
    light.intensity = 0.8f;
    light.ambientColor = theme.skyAmbient;
    light.groundColor = theme.groundAmbient;
    // The floor is drawn only: nothing in a level falls, and bullets end on walls. The fog hides
    // its far edge.
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition(Vec3(player.x, 0.0f, player.z));
    ground.transform().SetLocalScale(Vec3(16.0f, 1.0f, 16.0f));  // the plane is 10 units wide
    AddMesh(ground, MeshKind::Plane, Vec4(theme.ground, 1.0f));
    auto* floor = ground.GetComponent<MeshRenderer>();
    floor->pattern = theme.groundPattern;
    floor->castsShadows = false;
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("Camera", &BuildCamera);

}  // namespace

}  // namespace hf::game
