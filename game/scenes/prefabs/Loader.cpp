// The "Loader" scene: the first scene of the game. It registers the stored progress keys, creates
// the single instances that outlive scene loads, then opens the saved level.

#include "game/flow/LevelManager.h"
#include "game/flow/LoadLevel.h"
#include "game/flow/RegisterProgressKeys.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/presentation/FPSFix.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInitializer.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {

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

[[maybe_unused]] const bool registered =
    PrefabRegistry<ScenePrefab>::Register("Loader", &BuildLoaderScene);

}  // namespace

}  // namespace hf::game
