// The panels of a real level's interface, driven by taps as a player gives them: settings that
// store and apply at once, the reward side button, the pause button, the shop's look (start tab,
// tile states, the reason a purchase cannot happen, "Bought!") and the chests' hidden values.

#include <gtest/gtest.h>

#include <string>

#include "game/economy/ChestValue.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CoachLine.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/ShopLook.h"
#include "game/presentation/TripleClaimLabel.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/services/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {
namespace {

using game::GameSettings;
using game::Setting;

class InterfacePanelsTest : public GameWorldFixture {
protected:
    /// The first level, with today's login reward claimed unless `rewardWaits`.
    void Enter(bool rewardWaits = false) {
        store.SetInt(game::keys::Level, 1);
        if (!rewardWaits) {
            const WallClock* clock = world->services().clock;
            store.SetString(game::keys::DailyReward,
                            clock != nullptr ? clock->ShortDateText() : "");
            store.SetInt(game::keys::Open, 0);
        }
        Load(1);
        world->Step(1.0f / 60.0f);
    }
    bool Showing(const std::string& name) {
        GameObject* o = world->Find(name);
        return o != nullptr && o->activeInHierarchy();
    }
    /// A tap at the centre of the named element, as the finger gives it.
    void Tap(const std::string& name) {
        GameObject* o = world->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Vec2 at =
            world->Module<UiModule>().ScreenRect(*o->GetComponent<RectTransform>()).center();
        TapAt(at);
    }
    void TapAt(Vec2 at) {
        TouchInput& touch = world->Module<TouchInput>();
        touch.Press(at);
        world->Step(1.0f / 60.0f);
        touch.Release();
        world->Step(1.0f / 60.0f);
    }
    game::ShopLook& Look() { return *world->FindObjectOfType<game::ShopLook>(true); }
};

TEST_F(InterfacePanelsTest, SettingsStoreAndApplyAtOnceAndTheCardKeepsItsTaps) {
    Enter();
    Tap("SettingBtn");
    ASSERT_TRUE(Showing("SettingsPanel"));
    struct Case {
        const char* toggle;
        Setting setting;
        std::string_view key;
        int stored;  // after one tap, from the starting value
    } cases[] = {
        {"VibrationToggle", Setting::Vibration, game::keys::VibrationValue, 0},
        {"SoundToggle", Setting::Sound, game::keys::SoundValue, 0},
        {"MusicToggle", Setting::Music, game::keys::MusicValue, 0},
        {"ReducedMotionToggle", Setting::ReducedMotion, game::keys::ReducedMotion, 1},
    };
    int heard = 0;
    GameSettings::Of(*world).changed.Subscribe(&heard, [&heard](Setting, bool) { ++heard; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        Tap(c.toggle);
        EXPECT_EQ(store.GetInt(c.key), c.stored);
        EXPECT_EQ(GameSettings::Of(*world).IsOn(c.setting), c.stored == 1);
        EXPECT_TRUE(Showing("SettingsPanel")) << "a toggle leaves the panel open";
    }
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(game::VibrationControl::VibrationValue, 0) << "vibration applies at once";
    // The state word follows the toggle.
    EXPECT_EQ(world->Find("State")->GetComponent<Text>()->text, "Off");
    Tap("SettingsCard");
    EXPECT_TRUE(Showing("SettingsPanel")) << "a tap on the card itself does nothing";
    TapAt(Vec2(20.0f, 1900.0f));
    EXPECT_FALSE(Showing("SettingsPanel")) << "a tap off the card closes it";
    GameSettings::Of(*world).changed.Unsubscribe(&heard);

    // The stored flags are what the next level starts with.
    Load(2);
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(GameSettings::Of(*world).IsOn(Setting::Sound));
    EXPECT_TRUE(GameSettings::Of(*world).IsOn(Setting::ReducedMotion));
}

TEST_F(InterfacePanelsTest, ADamagedSettingIsPutBackWithOneLine) {
    store.SetInt(game::keys::MusicValue, 9);
    Enter();
    LogCapture log;
    EXPECT_TRUE(GameSettings::Of(*world).IsOn(Setting::Music));
    EXPECT_TRUE(GameSettings::Of(*world).IsOn(Setting::Music));
    EXPECT_EQ(store.GetInt(game::keys::MusicValue), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InterfacePanelsTest, TheRewardSideButtonOpensTheRewardPanelAndItsCloseShutsIt) {
    Enter();
    ASSERT_FALSE(Showing("DailyRewardPanel"));
    Tap("DailyRewardBtn");
    EXPECT_TRUE(Showing("DailyRewardPanel"));
    EXPECT_TRUE(Showing("DailyRewardClose"));
    EXPECT_FALSE(Showing("DailyRewardClaim1")) << "today's reward is already taken";
    Tap("DailyRewardClose");
    EXPECT_FALSE(Showing("DailyRewardPanel"));
}

TEST_F(InterfacePanelsTest, AWaitingRewardIsNotClosedByATapBesideIt) {
    Enter(true);
    ASSERT_TRUE(Showing("DailyRewardPanel"));
    TapAt(Vec2(540.0f, 1850.0f));
    EXPECT_TRUE(Showing("DailyRewardPanel"));
    EXPECT_FALSE(Showing("DailyRewardClose"));
}

TEST_F(InterfacePanelsTest, ThePauseButtonShowsDuringPlayAndAsksTheFrontEndToPause) {
    Enter();
    EXPECT_FALSE(Showing("PauseBtn")) << "before play the settings button holds the corner";
    game::GameManager::instance->CloseLeftBtn();
    world->Step(1.0f / 60.0f);
    ASSERT_TRUE(Showing("PauseBtn"));
    UiModule& ui = world->Module<UiModule>();
    EXPECT_FALSE(ui.TakePauseRequest());
    Tap("PauseBtn");
    EXPECT_TRUE(ui.TakePauseRequest());
    EXPECT_FALSE(ui.TakePauseRequest()) << "taken once";
}

TEST_F(InterfacePanelsTest, EveryShopOpeningStartsOnTheFirstTabAndTilesShowTheirState) {
    store.SetInt(game::keys::Coin, 50);
    Enter();
    auto* player = world->FindObjectOfType<game::PlayerController>();
    game::ShopManager& shop = *world->FindObjectOfType<game::ShopManager>(true);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        player->OpenStore();
        StepGameSeconds(1.0);
        int panels = 0;
        for (const auto& p : shop.ShopItems) panels += p->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(panels, 1) << "one grid, never the seven stacked";
        EXPECT_TRUE(shop.ShopItems[0]->gameObject().activeSelf());
        shop.ShopSelect(3);  // the player looks at another tab, then leaves
        world->Step(1.0f / 60.0f);
        player->OpenStore();
        StepGameSeconds(1.0);
    }
    player->OpenStore();
    StepGameSeconds(1.0);
    shop.ShopSelect(2);  // dances: priced in coins
    world->Step(1.0f / 60.0f);
    const game::ShopLook& look = Look();
    int worn = 0, dear = 0;
    for (const auto& tile : look.tiles) {
        if (tile.row != &shop.dances) continue;
        const std::string& caption = tile.caption->text;
        if (caption == "Worn") ++worn;
        const std::int32_t price = shop.dances.PriceOf(tile.item);
        if (caption == std::to_string(price) && price > 50) {
            ++dear;
            EXPECT_TRUE(tile.coin->activeSelf()) << "a price shows its coin";
        }
    }
    EXPECT_EQ(worn, 1);
    EXPECT_GT(dear, 0);

    // Previewing a dance the balance cannot pay for greys its buy button and says why.
    shop.DanceBuySystem(shop.dances.Count() - 1);
    world->Step(1.0f / 60.0f);
    const auto& buy = look.buyButtons[static_cast<std::size_t>(shop.dances.buyButton)];
    ASSERT_TRUE(buy.button->activeSelf());
    EXPECT_TRUE(buy.note->activeSelf());
    EXPECT_EQ(buy.note->GetComponent<Text>()->text, "Not enough coins");

    // A purchase, whichever path pays, says so.
    EXPECT_FALSE(look.bought->activeSelf());
    game::keys::AddCoin(store, -20);
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(look.bought->activeSelf());
    StepGameSeconds(2.0);
    EXPECT_FALSE(look.bought->activeSelf());
}

TEST_F(InterfacePanelsTest, AClosedChestHidesItsCoinsUntilItOpens) {
    Enter();
    auto* value = world->FindObjectOfType<game::ChestValue>(true);
    ASSERT_NE(value, nullptr);
    Transform* found = value->transform().Find("Content");
    ASSERT_NE(found, nullptr);
    GameObject* content = &found->gameObject();
    // The room as the win shows it: its panel on, over the level.
    for (Transform* t = &value->transform(); t != nullptr; t = t->parent()) {
        t->gameObject().SetActive(true);
    }
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(content->activeInHierarchy());
    value->Open();
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(content->activeInHierarchy());
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

TEST_F(InterfacePanelsTest, TheCoachSpeaksInAttackWindowsOfTheFirstLevelsUntilAFewAreSurvived) {
    Enter();
    auto* player = world->FindObjectOfType<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    auto* enemy = dynamic_cast<game::Enemy*>(player->enemyTransform.get());
    ASSERT_NE(enemy, nullptr);
    for (int window = 0; window < game::CoachLine::kWindows; ++window) {
        SCOPED_TRACE(window);
        enemy->openAttack = true;
        world->Step(1.0f / 60.0f);
        EXPECT_TRUE(Showing("CoachLine"));
        enemy->openAttack = false;
        world->Step(1.0f / 60.0f);
        EXPECT_FALSE(Showing("CoachLine"));
    }
    EXPECT_EQ(store.GetInt(game::keys::CoachWindows), game::CoachLine::kWindows);
    enemy->openAttack = true;
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(Showing("CoachLine")) << "the player has learnt it";
    enemy->openAttack = false;
}

TEST_F(InterfacePanelsTest, TheTripleClaimSaysWhatItPays) {
    Enter();
    auto* label = world->FindObjectOfType<game::TripleClaimLabel>(true);
    ASSERT_NE(label, nullptr);
    label->gameObject().transform().parent()->parent()->gameObject().SetActive(true);
    world->Step(1.0f / 60.0f);
    // Level 1: three times the 2 x level + 100 the win pays.
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, "Claim x3  306");
}

}  // namespace
}  // namespace hf::test
