// The "PlayInterface" part: the in-play interface: the "Game_Canvas" group (side menu, settings,
// hints, keys, fever frame), the level bar, the shield gauge and the notice shown while progress
// is not being saved. It leaves the four side buttons for the parts that open panels from them.

#include <array>
#include <string>

#include "game/economy/GetCoins.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/flow/DebugLevelIndex.h"
#include "game/flow/LevelBar.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/presentation/SaveNotice.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

void BuildPlayInterface(World& world, LevelBuild& build) {
    GameObject& canvas = ScreenCanvas(world, "Canvas", 0);
    Transform& root = canvas.transform();
    GameObject& game = UiElement(world, "Game_Canvas", root, Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    game.SetTag(tags::GameCanvas);
    static constexpr std::array<const char*, 4> kButtons{"ShopBtn", "DailyChallangeBtn",
                                                         "DailyQuestBtn", "DailyRewardBtn"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const float y = 500.0f - 140.0f * static_cast<float>(i);
        GameObject& button = UiButton(world, kButtons[i], game.transform(), Vec2(-440.0f, y),
                                      Vec2(160.0f, 120.0f), kButtons[i])
                                 .gameObject();
        button.AddComponent<ShopBtnAnimation>().pos = Vec2(-440.0f, y);  // its home position
        build.sideButtons[i] = &button;
    }
    GameObject& setting = UiButton(world, "SettingBtn", game.transform(), Vec2(440.0f, 820.0f),
                                   Vec2(120.0f, 120.0f), "Setting")
                              .gameObject();
    setting.SetTag(tags::Setting);
    UiText(world, "TapToShoot", game.transform(), Vec2(0.0f, -250.0f), "Hold to shoot")
        .gameObject()
        .SetTag(tags::TapToShoot);
    UiText(world, "TapToShoot2", game.transform(), Vec2(0.0f, -330.0f), "Release to hide")
        .gameObject()
        .SetTag(tags::TapToShootHint);
    GameObject& keys =
        UiElement(world, "Keys2", game.transform(), Vec2(380.0f, 700.0f), Vec2(240.0f, 80.0f));
    keys.SetTag(tags::Keys);
    for (int i = 0; i < 3; ++i) {
        UiImage(world, "KeySlot" + std::to_string(i), keys.transform(),
                Vec2(-80.0f + 80.0f * static_cast<float>(i), 0.0f), Vec2(60.0f), Vec4(0.9f))
            .raycastTarget = false;
    }
    BuildChestKeyBar(world, keys);
    GameObject& vest = UiElement(world, std::string(names::ArmorVestImage), game.transform(),
                                 Vec2(0.0f, 600.0f), Vec2(120.0f));
    vest.transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    UiElement(world, "Frame", game.transform(), Vec2(0.0f), Vec2(1080.0f, 1920.0f))
        .SetTag(tags::Frame);
    UiText(world, "fever", game.transform(), Vec2(0.0f, 400.0f), "FEVER")
        .gameObject()
        .SetTag(tags::Fever);
    Text& balance = UiText(world, "CoinBalance", game.transform(), Vec2(400.0f, 900.0f), "0");
    balance.gameObject().AddComponent<GetCoins>().GetCoinText = &balance;
    UiText(world, "DebugLevelIndex", game.transform(), Vec2(-400.0f, 900.0f), "")
        .gameObject()
        .AddComponent<DebugLevelIndex>();

    // The level bar, outside Game_Canvas: the player controller hides it on its own.
    GameObject& bar = UiElement(world, std::string(names::LevelBar), root, Vec2(0.0f, 800.0f),
                                Vec2(700.0f, 60.0f));
    bar.AddComponent<LevelBar>();
    Image& fill = UiImage(world, std::string(names::LevelBarFill), bar.transform(), Vec2(0.0f),
                          Vec2(600.0f, 40.0f), Vec4(0.2f, 0.9f, 0.3f, 1.0f));
    fill.filled = true;
    fill.raycastTarget = false;
    fill.SetFillAmount(0.0f);
    UiText(world, std::string(names::LevelCurrentText), bar.transform(), Vec2(-330.0f, 0.0f), "1");
    UiText(world, std::string(names::LevelNextText), bar.transform(), Vec2(330.0f, 0.0f), "2");

    // Beside Game_Canvas, not in it, so it stays up over the win and lose panels too.
    GameObject& saveNotice =
        UiElement(world, "SaveNotice", root, Vec2(0.0f, -880.0f), Vec2(900.0f, 60.0f));
    Text& noticeText = UiText(world, "SaveNoticeText", saveNotice.transform(), Vec2(0.0f),
                              "Progress is not being saved", Vec2(900.0f, 60.0f));
    noticeText.gameObject().SetActive(false);
    saveNotice.AddComponent<SaveNotice>().notice = &noticeText.gameObject();

    Image& gauge = UiImage(world, "Shieldbar", root, Vec2(0.0f, -700.0f), Vec2(600.0f, 40.0f),
                           Vec4(0.2f, 0.6f, 1.0f, 1.0f));
    gauge.gameObject().SetTag(tags::Shieldbar);
    gauge.filled = true;
    gauge.raycastTarget = false;
    gauge.SetFillAmount(0.0f);
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("PlayInterface", &BuildPlayInterface);

}  // namespace

}  // namespace hf::game
