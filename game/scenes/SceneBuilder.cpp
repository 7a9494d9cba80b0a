#include "game/scenes/SceneBuilder.h"

#include <array>
#include <string>

#include "game/economy/AwardPanel.h"
#include "game/economy/CoinMove.h"
#include "game/economy/GetCoins.h"
#include "game/economy/InstantiateKey.h"
#include "game/economy/RewardVideoController.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/economy/WinAndLoseButtonSetting.h"
#include "game/flow/DebugLevelIndex.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadLevel.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/flow/RegisterProgressKeys.h"
#include "game/flow/SceneKinds.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/BossCustomization.h"
#include "game/opponents/BossNoThanksControl.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/HeadBone.h"
#include "game/opponents/SetEnemyHealths.h"
#include "game/player/DefaultBullet.h"
#include "game/player/EffectBullet.h"
#include "game/player/FollowBulletControl.h"
#include "game/player/Grenade.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UmbrellaCollision.h"
#include "game/player/bulletDestroy.h"
#include "game/player/secondChance.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CanvasCamera.h"
#include "game/presentation/FPSFix.h"
#include "game/presentation/FigureBuilder.h"
#include "game/presentation/UpdateOffsetCamera.h"
#include "game/presentation/VibrationControl.h"
#include "game/scenes/CharacterShop.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "game/scenes/CoverPose.h"
#include "game/scenes/EnemyBodyRemover.h"
#include "game/scenes/DailyPrefab.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/UiBuild.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInitializer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr int kWeaponCount = 6;
/// Enemy and boss muzzle in their own frame; the level files' line-of-fire check uses the same.
constexpr Vec3 kMuzzle{0.3f, 1.4f, 0.6f};
constexpr Vec3 kHeadBone{0.0f, 1.6f, 0.0f};
constexpr float kBulletRadius = 0.1f;
/// The follow camera's height above the character: over the cover walls, so the enemy in front
/// stays in view while the character crouches.
constexpr float kCameraHeight = 2.6f;

Quat Yaw(float degrees) { return EulerDegrees(Vec3(0.0f, degrees, 0.0f)); }

void AddMesh(GameObject& object, MeshKind kind, Vec4 color) {
    object.AddComponent<MeshRenderer>(kind, MakeMaterial(object.name(), color));
}

// ---- interface pieces (elements, images, texts and buttons come from UiBuild) --------------

GameObject& ScreenCanvas(World& world, std::string name, int order) {
    GameObject& o = world.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
}

// ---- prefabs: projectiles ------------------------------------------------------------------

/// A projectile's look: a sphere on a child, sized to the collider (the unit sphere is 1 across),
/// so the body's own scale, and with it the collider, stays 1.
void AddProjectileMesh(World& world, GameObject& projectile, Vec4 color) {
    GameObject& mesh = world.CreateObject("mesh", &projectile.transform());
    mesh.transform().SetLocalScale(Vec3(2.0f * kBulletRadius));
    mesh.AddComponent<MeshRenderer>(MeshKind::Sphere, MakeMaterial(projectile.name(), color));
}

/// A small body for a projectile: a sphere collider on a rigid body without gravity.
GameObject& Projectile(World& world, const char* name, const char* tag, bool trigger) {
    GameObject& o = world.CreateObject(name);
    o.SetTag(tag);
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = kBulletRadius;
    sphere.isTrigger = trigger;
    return o;
}

Prefab EnemyBulletPrefab() {
    return Prefab("EnemyBullet", [](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "EnemyBullet", "bullet", false);
        auto& b = o.AddComponent<bulletDestroy>();
        b.enemyMaterial0 = MakeMaterial("SpentEnemyBullet", Vec4(0.3f, 0.3f, 0.3f, 1.0f));
        b.enemyMaterial1 = MakeMaterial("EnemyBullet", Vec4(1.0f, 0.3f, 0.1f, 1.0f));
        AddProjectileMesh(world, o, Vec4(1.0f, 0.3f, 0.1f, 1.0f));
        return o;
    });
}

Prefab PlayerBulletPrefab(int weapon) {
    return Prefab("PlayerBullet" + std::to_string(weapon), [weapon](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "PlayerBullet", "playerBullet", true);
        if (weapon == 0) {
            o.AddComponent<DefaultBullet>().enemyMaterial0 =
                MakeMaterial("SpentBullet", Vec4(0.4f, 0.4f, 0.4f, 1.0f));
        } else {
            o.AddComponent<EffectBullet>();
        }
        AddProjectileMesh(world, o, Vec4(1.0f, 0.9f, 0.2f, 1.0f));
        return o;
    });
}

Prefab GrenadePrefab() {
    return Prefab("Grenade", [](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "Grenade", "Grenade", true);
        o.AddComponent<Grenade>();
        AddProjectileMesh(world, o, Vec4(0.2f, 0.5f, 0.2f, 1.0f));
        return o;
    });
}

// ---- prefabs: figures ----------------------------------------------------------------------

/// The articulated body every character, enemy and boss model carries. Its bone chain ends in
/// the head bone at the child path the aiming looks up, 1.6 above the model's origin.
void BuildBody(World& world, Transform& model, Vec4 shirt, MaterialRef material = {}) {
    FigureLook look;
    look.body = shirt;
    look.bodyMaterial = std::move(material);
    BuildFigure(world, model, look);
}

/// The health label over a figure: a world-space canvas named "Canvas" with its text, turned to
/// face the camera.
Text& BuildHealthCanvas(World& world, Transform& figure) {
    GameObject& canvas = world.CreateObject("Canvas", &figure);
    canvas.transform().SetLocalPosition(Vec3(0.0f, 2.3f, 0.0f));
    // Interface units are pixels of the reference screen: a hundredth of a unit each in the
    // world, so the label's 40-unit text stands 0.4 tall over the head.
    canvas.transform().SetLocalScale(Vec3(0.01f));
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().worldSpace = true;
    canvas.AddComponent<CanvasCamera>();
    return UiText(world, "HealthText", canvas.transform(), Vec2(0.0f), "0");
}

GameObject& BuildEnemy(World& world, const EnemyData& data, const Prefab& bullet) {
    GameObject& o = world.CreateObject("Enemy" + std::to_string(data.id));
    o.SetTag("Enemy");
    o.transform().SetPosition(data.position);
    o.transform().SetRotation(Yaw(data.yaw));
    auto& box = o.AddComponent<BoxCollider>();
    box.size = Vec3(0.8f, 1.9f, 0.8f);
    box.center = Vec3(0.0f, 0.95f, 0.0f);
    o.AddComponent<Animator>();
    BuildBody(world, o.transform(), Vec4(0.8f, 0.2f, 0.2f, 1.0f));
    GameObject& muzzle = world.CreateObject("spawnPoint", &o.transform());
    muzzle.transform().SetLocalPosition(kMuzzle);
    GameObject& fx = world.CreateObject("fxPst", &o.transform());
    fx.transform().SetLocalPosition(kHeadBone);
    Text& health = BuildHealthCanvas(world, o.transform());
    o.AddComponent<EnemyBodyRemover>();

    auto& enemy = o.AddComponent<Enemy>();
    enemy.id = data.id;
    enemy.healt = data.health;
    enemy.aim = data.aim;
    enemy.constant = data.bulletSpeed;
    enemy.bullet = bullet;
    enemy.spawnPoint = &muzzle.transform();
    enemy.fxPst = &fx.transform();
    enemy.healthTxt = &health;
    for (int w = 0; w < kWeaponCount; ++w) {
        enemy.bulletFx.emplace_back("HitFx", [](World& wld) -> GameObject& {
            return wld.CreateObject("HitFx");
        });
    }
    return o;
}

/// The character: body, head collider, muzzle, umbrellas and vest, with every player behaviour.
/// The path movement and the boss reference are filled by the level.
PlayerController& BuildPlayer(World& world, Vec3 position, float yaw,
                              const MaterialRef& bodyMaterial) {
    GameObject& o = world.CreateObject("Player");
    o.SetTag("Player");
    o.transform().SetPosition(position);
    o.transform().SetRotation(Yaw(yaw));
    // Kinematic: the path tween moves the character, bullets and walls never push it.
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    // Only the head stops enemy bullets; the body lets the ones that miss fly on to the wall.
    capsule.isTrigger = true;
    o.AddComponent<Animator>();
    BuildBody(world, o.transform(), Vec4(0.2f, 0.4f, 0.9f, 1.0f), bodyMaterial);

    GameObject& head = world.CreateObject("playerHead", &o.transform());
    head.SetTag("playerHead");
    head.transform().SetLocalPosition(CoverPose::kCover);
    head.AddComponent<SphereCollider>().radius = 0.25f;

    GameObject& muzzle = world.CreateObject("spawnPoint", &o.transform());
    muzzle.transform().SetLocalPosition(Vec3(0.0f, 1.4f, 0.5f));

    std::vector<Ref<Transform>> umbrellas;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& u = world.CreateObject(side < 0.0f ? "UmbrellaLeft" : "UmbrellaRight",
                                           &o.transform());
        u.transform().SetLocalPosition(Vec3(0.5f * side, 1.6f, 0.45f));
        auto& sphere = u.AddComponent<SphereCollider>();
        sphere.radius = 0.7f;
        sphere.isTrigger = true;
        GameObject& point = world.CreateObject("point", &u.transform());
        auto& catcher = u.AddComponent<UmbrellaCollision>();
        catcher.point = &point.transform();
        catcher.explotion = Prefab("UmbrellaBurst", [](World& w) -> GameObject& {
            return w.CreateObject("UmbrellaBurst");
        });
        u.SetActive(false);
        umbrellas.emplace_back(&u.transform());
    }
    GameObject& vestParent = world.CreateObject("Vests", &o.transform());
    world.CreateObject("Vest0", &vestParent.transform());
    GameObject& confetti = world.CreateObject("Confetti", &o.transform());
    confetti.SetActive(false);

    auto& fire = o.AddComponent<PlayerFire>();
    fire.spawnPoint = &muzzle.transform();
    for (int w = 0; w < kWeaponCount; ++w) fire.bullets.push_back(PlayerBulletPrefab(w));
    fire.grenade = GrenadePrefab();
    o.AddComponent<PlayerMovement>().target = &o.transform();
    auto& controller = o.AddComponent<PlayerController>();
    controller.Umbrellas = umbrellas;
    controller.vestParent = &vestParent.transform();
    controller.Confetti = &confetti.transform();
    controller.brokenVest = Prefab("BrokenVest", [](World& w) -> GameObject& {
        return w.CreateObject("BrokenVest");
    });
    o.AddComponent<CoverPose>().head = &head.transform();
    return controller;
}

GameObject& BuildWall(World& world, const WallData& data, int index) {
    GameObject& o = world.CreateObject("Wall" + std::to_string(index));
    o.SetTag("wall");
    o.transform().SetPosition(data.position);
    o.transform().SetRotation(Yaw(data.yaw));
    o.transform().SetLocalScale(data.size);
    o.AddComponent<BoxCollider>();
    AddMesh(o, MeshKind::Box, Vec4(0.55f, 0.5f, 0.45f, 1.0f));
    return o;
}

BossControllerForSmallScenes& BuildBoss(World& world, const BossLevelData& data,
                                        Transform& player, Transform& aim) {
    GameObject& o = world.CreateObject("SmallBoss");
    o.SetTag("Boss");
    o.transform().SetPosition(data.bossStart);
    o.transform().LookAt(player.position());
    auto& box = o.AddComponent<BoxCollider>();
    box.size = Vec3(1.0f, 2.2f, 1.0f);
    box.center = Vec3(0.0f, 1.1f, 0.0f);
    auto& anim = o.AddComponent<Animator>();
    // The outfit's shorts go on the body material, so the figure shares it.
    MaterialRef bossBody = MakeMaterial("BossBody", Vec4(0.6f, 0.1f, 0.6f, 1.0f));
    BuildBody(world, o.transform(), Vec4(0.6f, 0.1f, 0.6f, 1.0f), bossBody);
    GameObject& muzzle = world.CreateObject("bulletPoint", &o.transform());
    muzzle.transform().SetLocalPosition(kMuzzle);
    Text& health = BuildHealthCanvas(world, o.transform());

    auto& custom = o.AddComponent<BossCustomization>();
    custom.BossPlayerMaterial = bossBody;
    custom.BossPlayerShortTexture = data.shorts;
    for (std::size_t i = 0; i < data.glasses.size(); ++i) {
        GameObject& g = world.CreateObject(data.glasses[i], &o.transform());
        custom.BossPlayerGlasses.emplace_back(&g.transform());
    }
    for (std::size_t i = 0; i < data.caps.size(); ++i) {
        GameObject& c = world.CreateObject(data.caps[i], &o.transform());
        custom.BossPlayerCap.emplace_back(&c.transform());
    }

    auto& boss = o.AddComponent<BossControllerForSmallScenes>();
    boss.target = &o.transform();
    boss.player = &player;
    boss.aimTarget = &aim;
    boss.pathDuration = data.pathDuration;
    boss.constant = data.bulletSpeed;
    boss.bulletTemplate = EnemyBulletPrefab();
    boss.bulletPoint = &muzzle.transform();
    boss.healthText = &health;
    boss.anim = &anim;
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        GameObject& p = world.CreateObject("BossPath" + std::to_string(i + 1));
        p.transform().SetPosition(data.path[i]);
        boss.bossPathObjects.emplace_back(&p.transform());
    }
    return boss;
}

/// The camera rig: the follow camera with the level's framing factors per stage, the shop view
/// in front of the character looking back at it, and the scene's sun.
GameObject& BuildCamera(World& world, Vec3 player, float yaw, const CameraFactors& factors) {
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

    GameObject& shop = world.CreateObject("ShopCamPosition");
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
    return o;
}

// ---- prefabs: interface --------------------------------------------------------------------

/// The in-play interface: the "Game_Canvas" group (side menu, settings, hints, keys, fever
/// frame), the level bar and the shield gauge.
struct PlayInterface {
    std::array<GameObject*, 4> leftButtons{};
};

PlayInterface BuildPlayInterface(World& world) {
    PlayInterface ui;
    GameObject& canvas = ScreenCanvas(world, "Canvas", 0);
    Transform& root = canvas.transform();
    GameObject& game = UiElement(world, "Game_Canvas", root, Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    game.SetTag("Game_Canvas");
    static constexpr std::array<const char*, 4> kButtons{"ShopBtn", "DailyChallangeBtn",
                                                         "DailyQuestBtn", "DailyRewardBtn"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const float y = 500.0f - 140.0f * static_cast<float>(i);
        GameObject& button = UiButton(world, kButtons[i], game.transform(), Vec2(-440.0f, y),
                                      Vec2(160.0f, 120.0f), kButtons[i])
                                 .gameObject();
        button.AddComponent<ShopBtnAnimation>().pos = Vec2(-440.0f, y);  // its home position
        ui.leftButtons[i] = &button;
    }
    GameObject& setting = UiButton(world, "SettingBtn", game.transform(), Vec2(440.0f, 820.0f),
                                   Vec2(120.0f, 120.0f), "Setting")
                              .gameObject();
    setting.SetTag("Setting");
    UiText(world, "TapToShoot", game.transform(), Vec2(0.0f, -250.0f), "Hold to shoot")
        .gameObject()
        .SetTag("TapToShoot");
    UiText(world, "TapToShoot2", game.transform(), Vec2(0.0f, -330.0f), "Release to hide")
        .gameObject()
        .SetTag("TapToShoot2");
    GameObject& keys = UiElement(world, "Keys2", game.transform(), Vec2(380.0f, 700.0f),
                                 Vec2(240.0f, 80.0f));
    keys.SetTag("Keys2");
    for (int i = 0; i < 3; ++i) {
        UiImage(world, "KeySlot" + std::to_string(i), keys.transform(),
                Vec2(-80.0f + 80.0f * static_cast<float>(i), 0.0f), Vec2(60.0f), Vec4(0.9f))
            .raycastTarget = false;
    }
    BuildChestKeyBar(world, keys);
    GameObject& vest = UiElement(world, "ArmorVestImage", game.transform(), Vec2(0.0f, 600.0f),
                                 Vec2(120.0f));
    vest.transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    UiElement(world, "Frame", game.transform(), Vec2(0.0f), Vec2(1080.0f, 1920.0f)).SetTag("Frame");
    UiText(world, "fever", game.transform(), Vec2(0.0f, 400.0f), "FEVER").gameObject().SetTag("fever");
    Text& balance = UiText(world, "CoinBalance", game.transform(), Vec2(400.0f, 900.0f), "0");
    balance.gameObject().AddComponent<GetCoins>().GetCoinText = &balance;
    UiText(world, "DebugLevelIndex", game.transform(), Vec2(-400.0f, 900.0f), "")
        .gameObject()
        .AddComponent<DebugLevelIndex>();

    // The level bar, outside Game_Canvas: the player controller hides it on its own.
    GameObject& bar = UiElement(world, "LevelBar", root, Vec2(0.0f, 800.0f), Vec2(700.0f, 60.0f));
    bar.AddComponent<LevelBar>();
    Image& fill = UiImage(world, "LevelBarFill", bar.transform(), Vec2(0.0f), Vec2(600.0f, 40.0f),
                          Vec4(0.2f, 0.9f, 0.3f, 1.0f));
    fill.filled = true;
    fill.raycastTarget = false;
    fill.SetFillAmount(0.0f);
    UiText(world, "levelCurrentText", bar.transform(), Vec2(-330.0f, 0.0f), "1");
    UiText(world, "levelNextText", bar.transform(), Vec2(330.0f, 0.0f), "2");

    Image& gauge = UiImage(world, "Shieldbar", root, Vec2(0.0f, -700.0f), Vec2(600.0f, 40.0f),
                           Vec4(0.2f, 0.6f, 1.0f, 1.0f));
    gauge.gameObject().SetTag("Shieldbar");
    gauge.filled = true;
    gauge.raycastTarget = false;
    gauge.SetFillAmount(0.0f);
    return ui;
}

/// The end-of-level panels: win (with its coin counter and, in boss levels, the weapon award),
/// lose, second chance and, in normal levels, the chest room. All showing when built: their
/// buttons are found by name at start, and the player controller hides the panels after that.
/// Returns the coin counter, built hidden: the player controller shows it with the win panel, so
/// its count starts when the player sees the panel rather than at the start of the level.
Transform& BuildPanels(World& world, LevelState kind) {
    GameObject& canvas = ScreenCanvas(world, "Panels", 10);
    Transform& root = canvas.transform();
    const Vec2 full(1080.0f, 1920.0f);
    const Vec2 wide(520.0f, 150.0f);

    GameObject& win = UiElement(world, "WinPanel", root, Vec2(0.0f), full);
    win.SetTag("WinPanel");
    const bool boss = kind == LevelState::BossLevel;
    // A boss win stacks the weapon award over the counter and a third button under the two,
    // so its card reaches higher and lower.
    PanelBackdrop(world, win.transform(), Vec2(0.0f, 60.0f),
                  boss ? Vec2(820.0f, 1400.0f) : Vec2(820.0f, 1000.0f));
    PanelTitle(world, "WinTitle", win.transform(), boss ? 680.0f : 440.0f, "LEVEL COMPLETE",
               kPanelGold);
    // In a boss level the panel's own button asks for the weapon video; it sits in the weapon
    // offer, which the award hides when every weapon is owned and shows plain buttons instead.
    GameObject& offer = UiElement(world, "WeaponOffer", win.transform(), Vec2(0.0f), full);
    UiButton(world, "win bottom", offer.transform(), Vec2(0.0f, -300.0f), wide,
             boss ? "Get weapon" : "Continue");
    if (!boss) {
        UiButton(world, "claimx3", win.transform(), Vec2(0.0f, -100.0f), wide, "Claim x3")
            .gameObject()
            .AddComponent<RewardVideoController>();
    }
    Text& coins = UiText(world, "CoinCounter", win.transform(), Vec2(0.0f, 200.0f), "0",
                         Vec2(300.0f, 100.0f));
    coins.fontSize = 72.0f;
    coins.color = kPanelGold;
    auto& coinMove = coins.gameObject().AddComponent<CoinMove>();
    coinMove.CoinText = &coins;
    coinMove.coinPrefab = Prefab("Coin", [](World& w) -> GameObject& {
        GameObject& c = w.CreateObject("Coin");
        c.AddComponent<RectTransform>().sizeDelta = Vec2(60.0f);
        auto& look = c.AddComponent<Image>();
        look.sprite = "coin";
        look.color = kPanelGold;
        look.raycastTarget = false;
        return c;
    });
    // The counter hides its own icon once coins fly; the coin beside the number stays, with a
    // glint behind it while the count runs.
    const Vec2 iconAt(-130.0f, 0.0f);
    coinMove.CoinParticle = &UiImage(world, "CoinParticle", coins.transform(), iconAt,
                                     Vec2(130.0f), Vec4(1.0f, 0.9f, 0.45f, 0.55f), false)
                                 .gameObject();
    coinMove.CoinParticle->GetComponent<Image>()->sprite = "star";
    coinMove.CoinParticle->SetActive(false);
    Image& icon = UiImage(world, "CoinIcon", coins.transform(), iconAt, Vec2(80.0f), kPanelGold,
                          false);
    icon.sprite = "coin";
    coinMove.CoinIcon = &icon.gameObject();
    UiImage(world, "CoinSymbol", coins.transform(), iconAt, Vec2(80.0f), kPanelGold, false)
        .sprite = "coin";
    coins.gameObject().SetActive(false);
    if (boss) {
        // The award listens for the boss's death, which comes before the win panel opens, so it
        // sits beside the panel and shows from the start.
        GameObject& award = UiElement(world, "Award", root, Vec2(0.0f, 450.0f),
                                      Vec2(600.0f, 300.0f));
        auto& panel = award.AddComponent<AwardPanel>();
        for (int w = 0; w < kWeaponCount; ++w) {
            GameObject& shown = UiElement(world, "AwardWeapon" + std::to_string(w),
                                          award.transform(), Vec2(0.0f), Vec2(200.0f));
            shown.SetActive(false);
            panel.awardList.push_back(&shown);
        }
        panel.unlockObj.push_back(&offer);
        GameObject& plain = UiElement(world, "AllWeaponsOwned", win.transform(), Vec2(0.0f), full);
        UiButton(world, "win bottom", plain.transform(), Vec2(0.0f, -300.0f), wide, "Continue");
        UiButton(world, "claimx3", plain.transform(), Vec2(0.0f, -100.0f), wide, "Claim x3")
            .gameObject()
            .AddComponent<RewardVideoController>();
        plain.SetActive(false);
        for (Transform* child : plain.transform().children()) {
            panel.winObj.push_back(&child->gameObject());
        }
        panel.winObj.push_back(&plain);
        // The decline button of a won boss level moves on without the weapon video.
        GameObject& decline = UiButton(world, "NoThanks2", win.transform(), Vec2(0.0f, -520.0f),
                                       wide, "No thanks")
                                  .gameObject();
        decline.SetTag("BossNoThanks");
    }

    GameObject& lose = UiElement(world, "DiePanel", root, Vec2(0.0f), full);
    lose.SetTag("DiePanel");
    PanelBackdrop(world, lose.transform(), Vec2(0.0f, -90.0f), Vec2(820.0f, 700.0f));
    PanelTitle(world, "LoseTitle", lose.transform(), 120.0f, "LEVEL FAILED", kPanelRed);
    PanelLine(world, "LoseLine", lose.transform(), 10.0f, "The enemies got you this time");
    UiButton(world, "lose bottom", lose.transform(), Vec2(0.0f, -300.0f), wide, "Try again");

    GameObject& second = UiElement(world, "SecondPanel", root, Vec2(0.0f), full);
    second.SetTag("SecondPanel");
    PanelBackdrop(world, second.transform(), Vec2(0.0f, 50.0f), Vec2(820.0f, 940.0f));
    PanelTitle(world, "SecondTitle", second.transform(), 420.0f, "SECOND CHANCE", kPanelGold);
    PanelLine(world, "SecondLine", second.transform(), 320.0f, "Watch a video to revive");
    GameObject& revive =
        UiButton(world, "Continue", second.transform(), Vec2(0.0f, -100.0f), wide, "Revive")
            .gameObject();
    revive.AddComponent<RewardVideoController>();
    GameObject& decline =
        UiButton(world, "NoThanks", second.transform(), Vec2(0.0f, -300.0f), wide, "No thanks")
            .gameObject();
    UiImage(world, "TimerBack", second.transform(), Vec2(0.0f, 150.0f), Vec2(300.0f, 40.0f),
            Vec4(0.25f, 0.27f, 0.35f, 1.0f), false);
    Image& timer = UiImage(world, "TimerFill", second.transform(), Vec2(0.0f, 150.0f),
                           Vec2(300.0f, 40.0f), Vec4(1.0f));
    timer.filled = true;
    timer.raycastTarget = false;
    auto& countdown = second.AddComponent<secondChance>();
    countdown.TimerFill = &timer;
    countdown.NoThanks = &decline.transform();

    if (kind == LevelState::NormalLevel) {
        BuildChestRoom(world, root);
    }
    canvas.AddComponent<WinAndLoseButtonSetting>().BossLevelValue = kind == LevelState::BossLevel;
    return coins.transform();
}

/// The level's key spawner and the point the key appears at.
InstantiateKey& BuildKeySpawner(World& world, Vec3 at) {
    GameObject& spawner = world.CreateObject("KeySpawner");
    GameObject& point = world.CreateObject("KeySpawnPoint", &spawner.transform());
    point.transform().SetPosition(at);
    auto& insKey = spawner.AddComponent<InstantiateKey>();
    insKey.spawnPoint = &point.transform();
    insKey.key = ChestKeyPrefab();
    return insKey;
}

/// The scene-wide pieces every level scene holds: game manager, health setter, settings.
GameManager& BuildLevelServices(World& world, LevelState kind, const PlayInterface& ui) {
    GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    gm.currentLevel = kind;
    gm.finalStage = kind == LevelState::BossLevel ? 1 : 3;
    gm.leftButtons.assign(ui.leftButtons.begin(), ui.leftButtons.end());
    world.CreateObject("SetEnemyHealths").AddComponent<SetEnemyHealths>();
    world.CreateObject("VibrationControl").AddComponent<VibrationControl>();
    world.CreateObject("FollowBulletControl").AddComponent<FollowBulletControl>();
    if (kind == LevelState::BossLevel) managerObject.AddComponent<BossNoThanksControl>();
    return gm;
}

// ---- scenes --------------------------------------------------------------------------------

void BuildLoaderScene(World& world) {
    GameObject& root = world.CreateObject("Loader");
    root.AddComponent<RegisterProgressKeys>();
    root.AddComponent<LoadLevel>();
    // The ad controller must exist before the level manager subscribes to it.
    world.CreateObject("AdController").AddComponent<AdController>();
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    world.CreateObject("DailyChallangeManager").AddComponent<DailyChallangeManager>();
    world.CreateObject("AnalyticsInitializer").AddComponent<AnalyticsInitializer>();
    world.CreateObject("FPSFix").AddComponent<FPSFix>();
}

void BuildNormalLevel(World& world, LevelState kind, const NormalLevelData& data) {
    const float stageYaw = data.rotationsOnPoints.empty() ? data.startYaw : data.rotationsOnPoints[0];
    BuildCamera(world, data.start, stageYaw, data.camera);
    PlayInterface ui = BuildPlayInterface(world);
    Transform& coinCounter = BuildPanels(world, kind);
    BuildLevelServices(world, kind, ui);
    BuildDailyPanels(world, {ui.leftButtons[0], ui.leftButtons[1], ui.leftButtons[2],
                             ui.leftButtons[3]});
    BuildKeySpawner(world, data.keySpawn);
    for (std::size_t i = 0; i < data.walls.size(); ++i) {
        BuildWall(world, data.walls[i], static_cast<int>(i));
    }
    const Prefab enemyBullet = EnemyBulletPrefab();
    for (const EnemyData& e : data.enemies) {
        world.CreateObject("Aim" + std::to_string(e.id)).transform().SetPosition(e.aimPoint);
        BuildEnemy(world, e, enemyBullet);
    }
    std::vector<Ref<Transform>> points;
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        GameObject& p = world.CreateObject("PathPoint" + std::to_string(i + 1));
        p.transform().SetPosition(data.path[i]);
        points.emplace_back(&p.transform());
    }
    // One body material for the whole figure, so the shop's shorts show on it.
    const MaterialRef body = MakeMaterial("PlayerBody", Vec4(0.2f, 0.4f, 0.9f, 1.0f));
    PlayerController& player = BuildPlayer(world, data.start, data.startYaw, body);
    player.coinManager = &coinCounter;
    BuildCharacterShop(world, player, ui.leftButtons[0], body);
    auto* movement = player.gameObject().GetComponent<PlayerMovement>();
    movement->pathObjects = points;
    movement->wayTwo = data.wayTwo;
    movement->pathDuration = data.pathDuration;
    for (float y : data.rotationsOnPoints) movement->rotationsOnPoints.emplace_back(0.0f, y);
}

void BuildBossLevel(World& world, const BossLevelData& data) {
    BuildCamera(world, data.playerPosition, data.playerYaw, CameraFactors{});
    PlayInterface ui = BuildPlayInterface(world);
    Transform& coinCounter = BuildPanels(world, LevelState::BossLevel);
    BuildLevelServices(world, LevelState::BossLevel, ui);
    BuildDailyPanels(world, {ui.leftButtons[0], ui.leftButtons[1], ui.leftButtons[2],
                             ui.leftButtons[3]});
    BuildKeySpawner(world, data.playerPosition + Vec3(1.5f, 0.5f, 2.0f));
    for (std::size_t i = 0; i < data.walls.size(); ++i) {
        BuildWall(world, data.walls[i], static_cast<int>(i));
    }
    GameObject& aim = world.CreateObject("BossAim");
    aim.transform().SetPosition(data.aimPoint);
    const MaterialRef body = MakeMaterial("PlayerBody", Vec4(0.2f, 0.4f, 0.9f, 1.0f));
    PlayerController& player = BuildPlayer(world, data.playerPosition, data.playerYaw, body);
    player.coinManager = &coinCounter;
    BuildCharacterShop(world, player, ui.leftButtons[0], body);
    player.boss = &BuildBoss(world, data, player.transform(), aim.transform());
}

}  // namespace

NormalLevelData DefaultNormalLevel() {
    NormalLevelData level;
    level.start = Vec3(0.0f);
    level.path = {Vec3(-5.0f, 0.0f, 0.0f), Vec3(-10.0f, 0.0f, 0.0f), Vec3(-15.0f, 0.0f, 0.0f),
                  Vec3(-20.0f, 0.0f, 0.0f)};
    level.wayTwo = 2;
    level.pathDuration = 12.0f;
    level.rotationsOnPoints = {0.0f, -90.0f, 0.0f, -90.0f, 0.0f};
    const std::array<Vec3, 3> stops{Vec3(0.0f), level.path[1], level.path[3]};
    const std::array<PlayerAimRotation, 3> sides{
        PlayerAimRotation::Right, PlayerAimRotation::Left, PlayerAimRotation::Bottom};
    const std::array<float, 3> sideX{3.0f, -3.0f, 0.5f};
    for (std::int32_t i = 0; i < 3; ++i) {
        const auto s = static_cast<std::size_t>(i);
        EnemyData e;
        e.id = i;
        e.aim = sides[s];
        e.position = stops[s] + Vec3(sideX[s], 0.0f, 10.0f);
        e.aimPoint = stops[s] + CoverPose::HeadFor(e.aim == PlayerAimRotation::Right,
                                                   e.aim == PlayerAimRotation::Left,
                                                   e.aim == PlayerAimRotation::Bottom);
        const Vec3 d = e.aimPoint - e.position;
        e.yaw = glm::degrees(std::atan2(d.x, d.z));
        level.enemies.push_back(e);
        const bool low = e.aim == PlayerAimRotation::Bottom;
        level.walls.push_back({stops[s] + Vec3(0.0f, low ? 0.65f : 1.1f, 1.0f),
                               low ? Vec3(2.0f, 1.3f, 0.3f) : Vec3(1.2f, 2.2f, 0.3f), 0.0f});
        level.walls.push_back({stops[s] + Vec3(0.0f, 1.5f, -3.0f), Vec3(8.0f, 3.0f, 0.3f), 0.0f});
    }
    level.keySpawn = Vec3(1.5f, 0.5f, 2.0f);
    return level;
}

BossLevelData DefaultBossLevel() {
    BossLevelData level;
    level.bossStart = Vec3(0.0f, 0.0f, 18.0f);
    level.path = {Vec3(-5.0f, 0.0f, 13.0f), Vec3(0.0f, 0.0f, 12.0f), Vec3(5.0f, 0.0f, 13.0f)};
    level.pathDuration = 24.0f;
    level.aimPoint = CoverPose::kLeanUp;
    level.walls = {{Vec3(0.0f, 0.65f, 1.0f), Vec3(2.4f, 1.3f, 0.3f), 0.0f},
                   {Vec3(0.0f, 1.5f, -3.0f), Vec3(8.0f, 3.0f, 0.3f), 0.0f}};
    level.shorts = {"BossShort0", "BossShort1", "BossShort2"};
    level.glasses = {"Glasses0", "Glasses1", "Glasses2"};
    level.caps = {"Cap0", "Cap1", "Cap2"};
    return level;
}

void BuildScene(World& world, const SceneInfo& scene) {
    if (scene.kind == scenekind::Loader) {
        BuildLoaderScene(world);
        return;
    }
    const auto kind = scenekind::ToLevelState(scene.kind);
    if (!kind) {
        Log::Error("BuildScene: scene '", scene.name, "' has unknown kind '", scene.kind,
                   "'; it is left empty");
        return;
    }
    const LevelLibrary* library = world.FindModule<LevelLibrary>();
    const LevelData* data = library != nullptr ? library->Find(scene.name) : nullptr;
    if (library != nullptr && data == nullptr) {
        Log::Error("BuildScene: scene '", scene.name,
                   "' has no good level file; it gets the built-in layout");
    }
    if (*kind == LevelState::BossLevel) {
        BuildBossLevel(world, data != nullptr && data->boss ? *data->boss : DefaultBossLevel());
    } else {
        BuildNormalLevel(world, *kind,
                         data != nullptr && data->normal ? *data->normal : DefaultNormalLevel());
    }
}

}  // namespace hf::game
