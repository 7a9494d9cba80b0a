// The "LevelServices" part: the scene-wide pieces every level scene holds: the game manager
// (wired to the side buttons it hides in play), the health setter and the settings.

#include "game/flow/GameManager.h"
#include "game/opponents/BossNoThanksControl.h"
#include "game/opponents/SetEnemyHealths.h"
#include "game/player/FollowBulletControl.h"
#include "game/presentation/VibrationControl.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {

void BuildLevelServices(World& world, LevelBuild& build) {
    const LevelState kind = build.kind;
    GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    gm.currentLevel = kind;
    gm.finalStage = kind == LevelState::BossLevel ? 1 : 3;
    gm.leftButtons.assign(build.sideButtons.begin(), build.sideButtons.end());
    world.CreateObject("SetEnemyHealths").AddComponent<SetEnemyHealths>();
    world.CreateObject("VibrationControl").AddComponent<VibrationControl>();
    world.CreateObject("FollowBulletControl").AddComponent<FollowBulletControl>();
    if (kind == LevelState::BossLevel) managerObject.AddComponent<BossNoThanksControl>();
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("LevelServices", &BuildLevelServices);

}  // namespace

}  // namespace hf::game
