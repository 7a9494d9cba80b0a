#include "game/scenes/SceneBuilder.h"

#include <array>
#include <string>

#include "game/economy/InstantiateKey.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadLevel.h"
#include "game/flow/RegisterProgressKeys.h"
#include "game/flow/SceneKinds.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInitializer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hf::game {

namespace {

// ---- shared objects of every level scene ("prefabs") --------------------------------------

/// The home screen's side buttons, their canvas and the settings button.
struct Canvas {
    GameObject* root = nullptr;
    std::array<GameObject*, 4> leftButtons{};
    GameObject* settingBtn = nullptr;
};

Canvas BuildCanvas(World& world) {
    Canvas canvas;
    canvas.root = &world.CreateObject("Canvas");
    static constexpr std::array<const char*, 4> kButtons{"ShopBtn", "DailyChallangeBtn",
                                                         "DailyQuestBtn", "DailyRewardBtn"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        GameObject& button = world.CreateObject(kButtons[i], &canvas.root->transform());
        auto& slide = button.AddComponent<ShopBtnAnimation>();
        slide.pos = Vec2(-300.0f, 200.0f - 120.0f * static_cast<float>(i));
        canvas.leftButtons[i] = &button;
    }
    canvas.settingBtn = &world.CreateObject("SettingBtn", &canvas.root->transform());
    canvas.settingBtn->SetTag("Setting");
    return canvas;
}

/// The in-play panels the game manager shows and hides: shield gauge, key bar, claim button.
struct PlayPanels {
    GameObject* shieldBar = nullptr;
    GameObject* keyBar = nullptr;
    GameObject* claimButton = nullptr;
};

PlayPanels BuildPlayPanels(World& world, GameObject& canvas) {
    PlayPanels panels;
    panels.shieldBar = &world.CreateObject("Shieldbar", &canvas.transform());
    panels.shieldBar->SetTag("Shieldbar");
    panels.keyBar = &world.CreateObject("Keys2", &canvas.transform());
    panels.keyBar->SetTag("Keys2");
    for (int i = 0; i < 3; ++i) {
        world.CreateObject("KeySlot" + std::to_string(i), &panels.keyBar->transform());
    }
    panels.claimButton = &world.CreateObject("claimx3", &canvas.transform());
    return panels;
}

/// The level's key spawner and the point the key appears at.
InstantiateKey& BuildKeySpawner(World& world) {
    GameObject& spawner = world.CreateObject("KeySpawner");
    GameObject& point = world.CreateObject("KeySpawnPoint", &spawner.transform());
    auto& insKey = spawner.AddComponent<InstantiateKey>();
    insKey.spawnPoint = &point.transform();
    return insKey;
}

// ---- scenes --------------------------------------------------------------------------------

void BuildLoaderScene(World& world) {
    GameObject& root = world.CreateObject("Loader");
    root.AddComponent<RegisterProgressKeys>();
    root.AddComponent<LoadLevel>();
    // The ad controller must exist before the level manager subscribes to it.
    world.CreateObject("AdController").AddComponent<AdController>();
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    world.CreateObject("AnalyticsInitializer").AddComponent<AnalyticsInitializer>();
}

void BuildLevelScene(World& world, LevelState kind) {
    Canvas canvas = BuildCanvas(world);
    BuildPlayPanels(world, *canvas.root);
    BuildKeySpawner(world);

    GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    gm.currentLevel = kind;
    gm.finalStage = kind == LevelState::BossLevel ? 1 : 3;
    gm.leftButtons.assign(canvas.leftButtons.begin(), canvas.leftButtons.end());
}

}  // namespace

void BuildScene(World& world, const SceneInfo& scene) {
    if (scene.kind == scenekind::Loader) {
        BuildLoaderScene(world);
        return;
    }
    if (auto kind = scenekind::ToLevelState(scene.kind)) {
        BuildLevelScene(world, *kind);
        return;
    }
    Log::Error("BuildScene: scene '", scene.name, "' has unknown kind '", scene.kind,
               "'; it is left empty");
}

}  // namespace hf::game
