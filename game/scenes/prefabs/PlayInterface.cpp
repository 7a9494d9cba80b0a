// The "PlayInterface" part: the in-play interface: the "Game_Canvas" group (side menu, settings,
// hints, keys, fever frame), the level bar, the shield gauge and the notice shown while progress
// is not being saved. It leaves the four side buttons for the parts that open panels from them.

#include <array>
#include <string>
#include <string_view>

#include "game/economy/GetCoins.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/flow/DebugLevelIndex.h"
#include "game/flow/LevelBar.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/presentation/CoachLine.h"
#include "game/presentation/HoldHint.h"
#include "game/presentation/LevelTitle.h"
#include "game/presentation/PauseButton.h"
#include "game/presentation/PlayerWords.h"
#include "game/presentation/SaveNotice.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/SettingsPrefab.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr float kSideX = -400.0f;
constexpr Vec2 kSideSize{240.0f, 160.0f};
constexpr Vec2 kCornerButton{-465.0f, 895.0f};

void BuildPlayInterface(World& world, LevelBuild& build) {
    GameObject& canvas = ScreenCanvas(world, "Canvas", 0);
    Transform& root = canvas.transform();
    GameObject& game = UiElement(world, "Game_Canvas", root, Vec2(0.0f), kDesignScreen);
    game.SetTag(tags::GameCanvas);
    // On a taller screen the top bar and the side menu keep to the top edge, the gauges to the
    // bottom one; the hints and notices stay by the fight in the middle.
    Stretch(game);
    // The side buttons keep their object names (the daily panels find them by name); players
    // read the word and the icon.
    struct Side {
        const char* name;
        std::string_view word;
        const char* icon;
    };
    static constexpr std::array<Side, 4> kButtons{
        {{"ShopBtn", words::Shop, "shop"},
         {"DailyChallangeBtn", words::Challenge, "calendar"},
         {"DailyQuestBtn", words::Quests, "quest"},
         {"DailyRewardBtn", words::Rewards, "gift"}}};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const Vec2 home(kSideX, 470.0f - 180.0f * static_cast<float>(i));
        Button& button = UiButton(world, kButtons[i].name, game.transform(), home, kSideSize,
                                  std::string(kButtons[i].word), Vec2(kSideSize.x - 20.0f, 56.0f));
        GameObject& object = button.gameObject();
        const Vec2 pinned = Pin(object, edge::kTopLeft);
        // Icon above, word below.
        object.transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<RectTransform>()
            ->SetAnchoredPosition(Vec2(0.0f, -38.0f));
        object.GetComponentInChildren<Text>()->fontSize = type::kSmall;
        UiIcon(world, "Icon", object.transform(), Vec2(0.0f, 28.0f), 72.0f, kButtons[i].icon);
        object.AddComponent<ShopBtnAnimation>().pos = pinned;  // its home position
        build.sideButtons[i] = &object;
    }
    GameObject& setting =
        UiButton(world, "SettingBtn", game.transform(), kCornerButton, Vec2(120.0f), "")
            .gameObject();
    Pin(setting, edge::kTopLeft);
    UiIcon(world, "Icon", setting.transform(), Vec2(0.0f), 84.0f, "gear");
    setting.SetTag(tags::Setting);
    BuildSettingsPanel(world, *setting.GetComponent<Button>());

    // The pause button takes the settings button's corner once play has begun.
    GameObject& pauseHolder =
        UiElement(world, "PauseHolder", game.transform(), kCornerButton, Vec2(120.0f));
    Pin(pauseHolder, edge::kTopLeft);
    auto& pause = pauseHolder.AddComponent<PauseButton>();
    Button& pauseButton =
        UiButton(world, "PauseBtn", pauseHolder.transform(), Vec2(0.0f), Vec2(120.0f), "");
    UiIcon(world, "Icon", pauseButton.transform(), Vec2(0.0f), 72.0f, "pause");
    pauseButton.onClick.Subscribe(&pause, [&pause] { pause.Pause(); });
    pauseButton.gameObject().SetActive(false);
    pause.button = &pauseButton.gameObject();
    pause.settings = &setting;

    Text& title =
        UiText(world, "LevelTitle", game.transform(), Vec2(0.0f, 900.0f), "", Vec2(380.0f, 80.0f));
    title.fontSize = type::kHeading;
    Pin(title.gameObject(), edge::kTop);
    title.gameObject().AddComponent<LevelTitle>().kind = build.kind;

    Text& hold = UiText(world, "TapToShoot", game.transform(), Vec2(0.0f, -250.0f),
                        std::string(words::HoldToShoot), Vec2(760.0f, 90.0f));
    hold.fontSize = type::kTitle;
    hold.gameObject().SetTag(tags::TapToShoot);
    Text& release = UiText(world, "TapToShoot2", game.transform(), Vec2(0.0f, -340.0f),
                           std::string(words::ReleaseToHide), Vec2(760.0f, 70.0f));
    release.fontSize = type::kBody;
    release.gameObject().SetTag(tags::TapToShootHint);
    // The hint's hand presses beside it (a child, so it hides with the hint).
    auto& hint = hold.gameObject().AddComponent<HoldHint>();
    hint.ring = &UiIcon(world, "HintRing", hold.transform(), Vec2(340.0f, -40.0f), 120.0f, "circle",
                        Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    hint.hand = &UiIcon(world, "HintHand", hold.transform(), Vec2(340.0f, -10.0f), 96.0f, "hand",
                        Vec4(1.0f, 0.92f, 0.82f, 1.0f));

    GameObject& coach =
        UiElement(world, "Coach", game.transform(), Vec2(0.0f, 520.0f), Vec2(900.0f, 100.0f));
    Text& coachLine = UiText(world, "CoachLine", coach.transform(), Vec2(0.0f),
                             std::string(words::LetGoWhenItAims), Vec2(900.0f, 100.0f));
    coachLine.fontSize = type::kTitle;
    coachLine.color = Vec4(1.0f, 0.4f, 0.3f, 1.0f);
    coach.AddComponent<CoachLine>().line = &coachLine.gameObject();

    GameObject& keys =
        UiElement(world, "Keys2", game.transform(), Vec2(380.0f, 690.0f), Vec2(240.0f, 80.0f));
    keys.SetTag(tags::Keys);
    Pin(keys, edge::kTopRight);
    for (int i = 0; i < 3; ++i) {
        Image& slot = UiImage(world, "KeySlot" + std::to_string(i), keys.transform(),
                              Vec2(-80.0f + 80.0f * static_cast<float>(i), 0.0f), Vec2(64.0f),
                              Vec4(0.9f, 0.9f, 0.9f, 0.5f), false);
        slot.sprite = "key";
    }
    BuildChestKeyBar(world, keys);
    GameObject& vest = UiElement(world, std::string(names::ArmorVestImage), game.transform(),
                                 Vec2(0.0f, 600.0f), Vec2(120.0f));
    vest.transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    GameObject& frame = UiElement(world, "Frame", game.transform(), Vec2(0.0f), kDesignScreen);
    frame.SetTag(tags::Frame);
    Stretch(frame);
    Text& fever = UiText(world, "fever", game.transform(), Vec2(0.0f, 400.0f),
                         std::string(words::Fever), Vec2(600.0f, 110.0f));
    fever.fontSize = type::kTitle;
    fever.color = kPanelGold;
    fever.gameObject().SetTag(tags::Fever);

    // The coin balance: a dark pill with the coin icon and the count.
    Image& pill = UiImage(world, "CoinPill", game.transform(), Vec2(370.0f, 895.0f),
                          Vec2(300.0f, 90.0f), Vec4(0.0f, 0.0f, 0.0f, 0.45f), false);
    pill.sprite = "panel";
    Pin(pill.gameObject(), edge::kTopRight);
    UiIcon(world, "CoinIcon", pill.transform(), Vec2(-105.0f, 0.0f), 66.0f, "coin", kPanelGold);
    Text& balance =
        UiText(world, "CoinBalance", pill.transform(), Vec2(30.0f, 0.0f), "0", Vec2(200.0f, 80.0f));
    balance.fontSize = type::kBody;
    balance.alignment = TextAlignment::MiddleLeft;
    balance.gameObject().AddComponent<GetCoins>().GetCoinText = &balance;
    GameObject& debugIndex = UiText(world, "DebugLevelIndex", game.transform(),
                                    Vec2(-200.0f, 790.0f), "", Vec2(400.0f, 60.0f))
                                 .gameObject();
    Pin(debugIndex, edge::kTopLeft);
    debugIndex.AddComponent<DebugLevelIndex>();

    // The level bar, outside Game_Canvas: the player controller hides it on its own.
    GameObject& bar = UiElement(world, std::string(names::LevelBar), root, Vec2(0.0f, 800.0f),
                                Vec2(600.0f, 60.0f));
    Pin(bar, edge::kTop);
    bar.AddComponent<LevelBar>();
    UiImage(world, "LevelBarBack", bar.transform(), Vec2(0.0f), Vec2(480.0f, 36.0f),
            Vec4(0.0f, 0.0f, 0.0f, 0.45f), false);
    Image& fill = UiImage(world, std::string(names::LevelBarFill), bar.transform(), Vec2(0.0f),
                          Vec2(480.0f, 36.0f), Vec4(0.2f, 0.9f, 0.3f, 1.0f));
    fill.filled = true;
    fill.raycastTarget = false;
    fill.SetFillAmount(0.0f);
    // The bar's ends: this level's number and the next one's, each on a disc.
    for (const bool next : {false, true}) {
        const Vec2 at(next ? 280.0f : -280.0f, 0.0f);
        UiIcon(world, next ? "LevelNextDisc" : "LevelCurrentDisc", bar.transform(), at, 90.0f,
               "circle", next ? Vec4(0.3f, 0.32f, 0.4f, 1.0f) : Vec4(0.2f, 0.9f, 0.3f, 1.0f));
        Text& number =
            UiText(world, std::string(next ? names::LevelNextText : names::LevelCurrentText),
                   bar.transform(), at, next ? "2" : "1", Vec2(84.0f, 70.0f));
        number.fontSize = type::kSmall;
    }

    // Beside Game_Canvas, not in it, so it stays up over the win and lose panels too.
    GameObject& saveNotice =
        UiElement(world, "SaveNotice", root, Vec2(0.0f, -880.0f), Vec2(900.0f, 60.0f));
    Pin(saveNotice, edge::kBottom);
    Text& noticeText = UiText(world, "SaveNoticeText", saveNotice.transform(), Vec2(0.0f),
                              std::string(words::ProgressNotSaved), Vec2(900.0f, 60.0f));
    noticeText.gameObject().SetActive(false);
    saveNotice.AddComponent<SaveNotice>().notice = &noticeText.gameObject();

    Image& gauge = UiImage(world, "Shieldbar", root, Vec2(0.0f, -700.0f), Vec2(600.0f, 40.0f),
                           Vec4(0.2f, 0.6f, 1.0f, 1.0f));
    gauge.gameObject().SetTag(tags::Shieldbar);
    Pin(gauge.gameObject(), edge::kBottom);
    gauge.filled = true;
    gauge.raycastTarget = false;
    gauge.SetFillAmount(0.0f);
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("PlayInterface", &BuildPlayInterface);

}  // namespace

}  // namespace hf::game
