// The "DailyPanels" part: the daily goals' panels, opened from the play interface's side buttons.

#include "game/scenes/DailyPrefab.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"

namespace hf::game {

namespace {

void BuildDaily(World& world, LevelBuild& build) {
    BuildDailyPanels(world, {build.sideButtons[0], build.sideButtons[1], build.sideButtons[2],
                             build.sideButtons[3]});
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("DailyPanels", &BuildDaily);

}  // namespace

}  // namespace hf::game
