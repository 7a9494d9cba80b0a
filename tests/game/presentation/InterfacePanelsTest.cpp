// The panels of a real level's interface, driven by taps as a player gives them: settings that
// store and apply at once, the reward side button, the pause button, the shop's look (start tab,
// tile states, the reason a purchase cannot happen, "Bought!", the random unlock's price, the
// shop view that shows the figure under the grid), the chests' hidden values, the boss win's
// weapon reveal and the start-up screen's bar.

#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "game/economy/AwardPanel.h"
#include "game/economy/ChestValue.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Tags.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CameraSight.h"
#include "game/presentation/CoachLine.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/ShopLook.h"
#include "game/presentation/TripleClaimLabel.h"
#include "game/presentation/UiPalette.h"
#include "game/presentation/VibrationControl.h"
#include "game/presentation/WeaponReveal.h"
#include "game/scenes/ItemPictures.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/services/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::GameSettings;
using game::Setting;

// Loads real scenes through GameWorldFixture and checks their panels by what is active, written,
// coloured or stored. A test first puts values in the store, then loads a scene, acts through taps
// or direct calls, and steps the world before it reads the result, because the panels catch up
// during a step. Enter, Showing, Tap and TapAt carry that routine for the first level; tests of
// other scenes call Load themselves. Objects are found by name or type, so renaming one in the
// scene breaks the tests that look for it.
class InterfacePanelsTest : public GameWorldFixture {
protected:
    /// The first level, with today's login reward claimed unless `rewardWaits`.
    void Enter(bool rewardWaits = false) {
        // The store is filled before Load, so the level starts up with these values already in
        // place.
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
    // A missing object and a hidden one both give false, so a negative check alone would also pass
    // on a misspelt name. Parents count too: an active object under an inactive panel is not
    // showing.
    bool Showing(const std::string& name) {
        GameObject* o = world->Find(name);
        return o != nullptr && o->activeInHierarchy();
    }
    /// A tap at the centre of the named element, as the finger gives it.
    void Tap(const std::string& name) {
        GameObject* o = world->Find(name);
        // A fatal assertion in a helper leaves only the helper. The test that called Tap carries
        // on, and its later checks then fail as well.
        ASSERT_NE(o, nullptr) << name;
        const Vec2 at =
            world->Module<UiModule>().ScreenRect(*o->GetComponent<RectTransform>()).center();
        TapAt(at);
    }
    // Takes screen pixels. The step between press and release gives the interface one frame with
    // the finger down, and the step after the release lets the result of the tap appear.
    void TapAt(Vec2 at) {
        TouchInput& touch = world->Module<TouchInput>();
        touch.Press(at);
        world->Step(1.0f / 60.0f);
        touch.Release();
        world->Step(1.0f / 60.0f);
    }
    // The argument true includes inactive objects, which is needed while the shop is closed. The
    // result is dereferenced unchecked, so the loaded scene must hold a ShopLook.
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
        // Three settings start on and are stored as 0 after the tap. Reduced motion starts off and
        // is stored as 1, so the loop covers both directions.
        int stored;  // after one tap, from the starting value
    } cases[] = {
        {"VibrationToggle", Setting::Vibration, game::keys::VibrationValue, 0},
        {"SoundToggle", Setting::Sound, game::keys::SoundValue, 0},
        {"MusicToggle", Setting::Music, game::keys::MusicValue, 0},
        {"ReducedMotionToggle", Setting::ReducedMotion, game::keys::ReducedMotion, 1},
    };
    int heard = 0;
    // The address of the counter is the subscription's key, and the same address removes it below.
    GameSettings::Of(*world).changed.Subscribe(&heard, [&heard](Setting, bool) { ++heard; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        Tap(c.toggle);
        EXPECT_EQ(store.GetInt(c.key), c.stored);
        EXPECT_EQ(GameSettings::Of(*world).IsOn(c.setting), c.stored == 1);
        EXPECT_TRUE(Showing("SettingsPanel")) << "a toggle leaves the panel open";
    }
    // Four taps, one notification each: a toggle that announced its change twice, or not at all,
    // would show here.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(game::VibrationControl::VibrationValue, 0) << "vibration applies at once";
    // The state word follows the toggle.
    EXPECT_EQ(world->Find("State")->GetComponent<Text>()->text, "Off");
    Tap("SettingsCard");
    EXPECT_TRUE(Showing("SettingsPanel")) << "a tap on the card itself does nothing";
    TapAt(Vec2(20.0f, 1900.0f));
    EXPECT_FALSE(Showing("SettingsPanel")) << "a tap off the card closes it";
    // The handler refers to a local variable, so it has to be removed before the test returns.
    GameSettings::Of(*world).changed.Unsubscribe(&heard);

    // The stored flags are what the next level starts with.
    Load(2);
    world->Step(1.0f / 60.0f);
    // Sound began on and reduced motion began off. Both now read the other way round, so the
    // values must have come from the store and not from the defaults.
    EXPECT_FALSE(GameSettings::Of(*world).IsOn(Setting::Sound));
    EXPECT_TRUE(GameSettings::Of(*world).IsOn(Setting::ReducedMotion));
}

TEST_F(InterfacePanelsTest, ADamagedSettingIsPutBackWithOneLine) {
    // The stored flags are 0 or 1, so 9 stands for neither.
    store.SetInt(game::keys::MusicValue, 9);
    Enter();
    // Capture begins after the level has loaded, so the single warning must come from the first
    // IsOn below. The second IsOn finds the repaired 1 and has to stay silent.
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
    // With the claim keys left unset the panel is already open when the level starts; no tap is
    // needed to bring it up.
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
    // Shows that no request was pending, so the one taken after the tap can only come from the
    // button.
    EXPECT_FALSE(ui.TakePauseRequest());
    Tap("PauseBtn");
    EXPECT_TRUE(ui.TakePauseRequest());
    EXPECT_FALSE(ui.TakePauseRequest()) << "taken once";
}

TEST_F(InterfacePanelsTest, EveryShopOpeningStartsOnTheFirstTabAndTilesShowTheirState) {
    // The balance decides the tile checks further down: a dance priced above 50 counts as too
    // dear.
    store.SetInt(game::keys::Coin, 50);
    Enter();
    auto* player = world->FindObjectOfType<game::PlayerController>();
    game::ShopManager& shop = *world->FindObjectOfType<game::ShopManager>(true);
    // Two rounds are needed. The first ends with tab 3 chosen, and only the second opening can
    // show that the shop goes back to the first tab.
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
        // The same call that opened the shop closes it here, so calls to OpenStore have to stay
        // paired. An extra one would turn the next opening into a closing.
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
        // Tiles of all the rows share one list. Comparing the row's address picks out the dances.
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
    // The coin check inside the loop runs only for dear tiles, so this also proves that it ran at
    // least once.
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
    // No shop method is called: the balance just drops from 50 to 30. The message therefore has to
    // follow from the fall in coins, which is what lets it cover every way of paying.
    game::keys::AddCoin(store, -20);
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(look.bought->activeSelf());
    StepGameSeconds(2.0);
    EXPECT_FALSE(look.bought->activeSelf());
}

TEST_F(InterfacePanelsTest, TheLitTabIsTheOneWhoseGridShows) {
    Enter();
    world->FindObjectOfType<game::PlayerController>()->OpenStore();
    StepGameSeconds(1.0);
    game::ShopManager& shop = *world->FindObjectOfType<game::ShopManager>(true);
    const game::ShopLook& look = Look();
    // The upgrades tab sells nothing: choosing it leaves the last tab's grid, and its light.
    struct Case {
        int choose;
        std::size_t lit;
    } cases[] = {{2, 1}, {6, 1}, {7, 6}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        shop.ShopSelect(c.choose);
        world->Step(1.0f / 60.0f);
        ASSERT_TRUE(shop.ShopItems[c.lit]->gameObject().activeSelf());
        // Goes through all the tabs, so a second lit tab fails as surely as an unlit right one.
        for (std::size_t t = 0; t < look.tabs.size(); ++t) {
            EXPECT_EQ(look.tabs[t].face->color == game::kUiButtonColor, t == c.lit) << t;
        }
    }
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
    // The player holds its opponent through a more general type. The cast gives null if it is not
    // an Enemy, which the assertion catches before openAttack is written.
    auto* enemy = dynamic_cast<game::Enemy*>(player->enemyTransform.get());
    ASSERT_NE(enemy, nullptr);
    for (int window = 0; window < game::CoachLine::kWindows; ++window) {
        SCOPED_TRACE(window);
        // The test opens and closes the window itself, with a step after each change. One pass of
        // the loop is one survived window, and the stored count must match after the last.
        enemy->openAttack = true;
        world->Step(1.0f / 60.0f);
        EXPECT_TRUE(Showing("CoachLine"));
        enemy->openAttack = false;
        world->Step(1.0f / 60.0f);
        EXPECT_FALSE(Showing("CoachLine"));
    }
    EXPECT_EQ(store.GetInt(game::keys::CoachWindows), game::CoachLine::kWindows);
    // One window more than the limit, in the same level, so the line has to fall silent without a
    // reload.
    enemy->openAttack = true;
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(Showing("CoachLine")) << "the player has learnt it";
    enemy->openAttack = false;
}

TEST_F(InterfacePanelsTest, TheTripleClaimSaysWhatItPays) {
    Enter();
    auto* label = world->FindObjectOfType<game::TripleClaimLabel>(true);
    ASSERT_NE(label, nullptr);
    // Relies on the label lying two levels below the object that the win switches on. If the
    // nesting changes, this wakes the wrong object or meets a null parent.
    label->gameObject().transform().parent()->parent()->gameObject().SetActive(true);
    world->Step(1.0f / 60.0f);
    // Level 1: three times the 2 x level + 100 the win pays.
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, "Claim x3  306");
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

TEST_F(InterfacePanelsTest, TheRandomUnlocksSayWhatTheyGiveAndWhatTheyCost) {
    store.SetInt(game::keys::Coin, 500);
    Enter();
    auto* player = world->FindObjectOfType<game::PlayerController>();
    game::ShopManager& shop = *world->FindObjectOfType<game::ShopManager>(true);
    player->OpenStore();
    StepGameSeconds(1.0);
    const Text* price = Look().randomPrice;
    ASSERT_NE(price, nullptr);
    // Joins the texts under a button in child order, each followed by a bar, hidden ones included.
    // A missing, extra or swapped text therefore changes the whole string.
    auto texts = [](const Transform* button) {
        std::string all;
        for (const Text* t : button->gameObject().GetComponentsInChildren<Text>(true))
            all += t->text + "|";
        return all;
    };
    // Dances ask for item 1's price, outfits for the bundle's: what the unlock itself checks.
    struct Case {
        int tab;
        std::int32_t price;
        bool affordable;
    } cases[] = {{2, shop.dances.PriceOf(1), true}, {3, shop.caps.PriceOf(1), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        shop.ShopSelect(c.tab);
        world->Step(1.0f / 60.0f);
        ASSERT_TRUE(Showing("UnlockRandom"));
        EXPECT_EQ(shop.RandomUnlockPrice(), c.price);
        EXPECT_EQ(texts(shop.UnlockRandom.get()), "Random item|" + std::to_string(c.price) + "|");
        EXPECT_EQ(texts(shop.RewardUnlockRandom.get()), "Random item|Watch video|");
        EXPECT_EQ(price->color == game::kUiInk, c.affordable)
            << "a price the balance cannot pay is drawn apart";
    }
}

TEST_F(InterfacePanelsTest, TheShopViewShowsTheWholeFigureUnderTheGrid) {
    const int levels[] = {1, 2, 5, 9, 14, 23, 37, 52, 68, 81, 99, 120};
    for (int level : levels) {
        SCOPED_TRACE(SceneName(level));
        // Nothing saved by the level before may carry over, so the store is emptied and only the
        // level number is set.
        store.Clear();
        store.SetInt(game::keys::Level, level);
        Load(level);
        world->Step(1.0f / 60.0f);
        auto* player = world->FindObjectOfType<game::PlayerController>();
        ASSERT_NE(player, nullptr);
        player->OpenStore();
        // The view is measured only after four game seconds with the shop open, not on the first
        // frame.
        StepGameSeconds(4.0);
        const Camera* camera = Camera::Main(*world);
        ASSERT_NE(camera, nullptr);
        const Transform& eye = camera->transform();
        std::vector<physics::WorldShape> walls;
        for (GameObject* wall : world->FindGameObjectsWithTag(game::tags::Wall)) {
            // Disabled colliders are left out, so a wall whose collider is switched off does not
            // count as blocking the view.
            if (const auto* c = wall->GetComponent<Collider>(); c != nullptr && c->enabled())
                walls.push_back(c->ShapeInWorld());
        }
        // The grid's lowest edge, in layout units from the centre (y up).
        game::ShopManager& shop = *world->FindObjectOfType<game::ShopManager>(true);
        UiModule& ui = world->Module<UiModule>();
        float gridBottom = 1e9f;
        for (const auto& b : shop.weapons.buttons) {
            const UiRect r = ui.ScreenRect(*b->gameObject().GetComponent<RectTransform>());
            // Subtracting half of the 1080 x 1920 layout moves the origin to the centre, the same
            // units in which the figure's points are worked out below.
            const Vec2 a = ui.ScreenToCanvas(r.min) - Vec2(540.0f, 960.0f);
            const Vec2 c = ui.ScreenToCanvas(r.max) - Vec2(540.0f, 960.0f);
            // Starts from a huge value and takes the smaller y of both corners, because screen y
            // runs down while layout y runs up and the lower edge may come from either.
            gridBottom = std::min({gridBottom, a.y, c.y});
        }
        const float halfTan = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const Vec3 feet = player->transform().position();
        for (float height : {0.15f, 0.9f, 1.6f}) {
            SCOPED_TRACE(height);
            const Vec3 point = feet + Vec3(0.0f, height, 0.0f);
            EXPECT_TRUE(game::CameraSight::InSight(eye.position(), point, walls))
                << "no wall between the shop view and the figure";
            // Undoing the camera's rotation puts the point in camera space, where z is the
            // distance ahead. The assertion after it must come before the division by z, which has
            // no meaning for a point at or behind the camera.
            const Vec3 local = glm::inverse(eye.rotation()) * (point - eye.position());
            ASSERT_GT(local.z, 0.3f) << "in front of the camera";
            // Perspective projection to layout units, with 960 as half the height. With a 60
            // degree field of view halfTan is about 0.577, so a point 4 ahead and 1 below the axis
            // lands at y = -960 / (4 x 0.577), about -416.
            const Vec2 at = Vec2(local.x, local.y) * (960.0f / (local.z * halfTan));
            EXPECT_LT(std::abs(at.x), 540.0f) << "on screen";
            EXPECT_GT(at.y, -960.0f) << "on screen";
            EXPECT_LT(at.y, gridBottom) << "under the grid";
        }
        // Closes the shop again before the next level is loaded.
        player->OpenStore();
        StepGameSeconds(1.0);
    }
}

TEST_F(InterfacePanelsTest, ABossWinRevealsTheWeaponOnOffer) {
    struct Case {
        int owned;  // weapons owned from id 0
        bool shows;
        const char* name;
    } cases[] = {{1, true, "Machine pistol"}, {3, true, "Rifle"}, {6, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        store.Clear();
        store.SetInt(game::keys::Level, 10);
        for (int w = 0; w < c.owned; ++w) store.SetInt(game::keys::WeaponShopBuyId(w), 1);
        Load(122);
        world->Step(1.0f / 60.0f);
        auto* award = world->FindObjectOfType<game::AwardPanel>(true);
        auto* reveal = world->FindObjectOfType<game::WeaponReveal>(true);
        ASSERT_NE(award, nullptr);
        ASSERT_NE(reveal, nullptr);
        // Called before the win panel is switched on, so the offer is settled by the time the
        // reveal appears.
        award->Award();
        // The win panel, as the win shows it.
        Transform* win = reveal->transform().parent();
        ASSERT_NE(win, nullptr);
        // Makes sure the reveal's parent really is the win panel, since the next line switches on
        // whatever the parent is.
        ASSERT_TRUE(win->gameObject().CompareTag(game::tags::WinPanel));
        win->gameObject().SetActive(true);
        // Long enough for the pop to end; the scale is compared with exactly 1 below.
        StepGameSeconds(1.0);
        EXPECT_EQ(Showing("WonWeapon"), c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(reveal->name->text, c.name);
        EXPECT_EQ(reveal->picture->color, reveal->tints[static_cast<std::size_t>(c.owned)])
            << "the shop's colour of that weapon";
        const int cell = game::ItemPictures::CellOf(*world, game::ItemPicture::Weapon, c.owned);
        // Without this, two negative values meaning no picture could match each other and pass.
        EXPECT_GE(cell, 0);
        EXPECT_EQ(reveal->picture->picture, cell) << "the shop tile's picture of that weapon";
        EXPECT_EQ(reveal->content->transform().localScale(), Vec3(1.0f)) << "the pop settles";
    }
}

TEST_F(InterfacePanelsTest, TheStartUpScreenFillsItsBarWithTheWait) {
    // The loader's ad controller runs without the build's ad-unit identifiers.
    test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    Load(0);
    world->Step(1.0f / 60.0f);
    ASSERT_TRUE(Showing("LoaderTitle"));
    EXPECT_EQ(world->Find("LoaderTitle")->GetComponent<Text>()->text, "Hold Fire");
    const Image* fill = world->Find("LoaderBarFill")->GetComponent<Image>();
    // After one frame the bar should hold under 0.01: 1/60 s of a 2.5 s wait.
    EXPECT_LT(fill->fillAmount(), 0.05f);
    StepGameSeconds(1.25);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.05f) << "half the wait, half the bar";
    // Brings the total to a little over 2.75 s, past the 2.5 s that a half-full bar at 1.25 s
    // implies, so the next scene must be active.
    StepGameSeconds(1.5);
    EXPECT_NE(world->activeScene().buildIndex, 0) << "the loader moved on";
}

}  // namespace
}  // namespace hf::test
