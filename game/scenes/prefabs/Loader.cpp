// The "Loader" scene: the first scene of the game. It registers the stored progress keys, creates
// the single instances that outlive scene loads, then opens the saved level; meanwhile it shows
// the game's title over a bar that fills with the wait.

#include "game/flow/LevelManager.h"
#include "game/flow/LoadLevel.h"
#include "game/flow/RegisterProgressKeys.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/presentation/FPSFix.h"
#include "game/presentation/LoaderProgress.h"
#include "game/presentation/PlayerWords.h"
#include "game/scenes/ItemPictures.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInitializer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

/// The title over a bar that fills in the loader's wait.
void BuildLoaderScreen(World& world) {
    Transform& canvas = ScreenCanvas(world, "LoaderCanvas", 0).transform();
    // Wider and taller than any screen, so no window shape shows the clear colour at its edges.
    UiImage(world, "LoaderBackdrop", canvas, Vec2(0.0f), Vec2(4000.0f),
            Vec4(0.1f, 0.12f, 0.2f, 1.0f), false);
    UiIcon(world, "LoaderIcon", canvas, Vec2(0.0f, 330.0f), 220.0f, "gun", kPanelGold);
    Text& title = UiText(world, "LoaderTitle", canvas, Vec2(0.0f, 120.0f),
                         std::string(words::GameTitle), Vec2(900.0f, 180.0f));
    title.fontSize = type::kTitle * 1.6f;
    title.color = kPanelGold;
    const Vec2 bar(640.0f, 48.0f);
    UiImage(world, "LoaderBarBack", canvas, Vec2(0.0f, -260.0f), bar + Vec2(16.0f),
            Vec4(0.04f, 0.05f, 0.1f, 1.0f), false)
        .sprite = "button";
    Image& fill =
        UiImage(world, "LoaderBarFill", canvas, Vec2(0.0f, -260.0f), bar, kUiButtonColor, false);
    fill.filled = true;
    fill.fillMethod = Image::FillMethod::Horizontal;
    Text& loading = UiText(world, "LoaderLine", canvas, Vec2(0.0f, -350.0f),
                           std::string(words::Loading), Vec2(640.0f, 70.0f));
    loading.fontSize = type::kBody;
    loading.color = Vec4(0.85f, 0.88f, 0.95f, 1.0f);
    auto& progress = fill.gameObject().AddComponent<LoaderProgress>();
    progress.fill = &fill;
    progress.seconds = LoadLevel::kWaitSeconds;
}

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
    // The shop's pictures are drawn behind the title screen, not on a level's first frame.
    ItemPictures::Install(world, ShopCatalogue::Of(world));
    BuildLoaderScreen(world);
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<ScenePrefab>::Register("Loader", &BuildLoaderScene);

}  // namespace

}  // namespace hf::game
