// Taps on the in-play interface of a real level never fight: a press that goes down on a side
// button or the settings button opens what it opens and leaves the character in cover, however
// long it is held; a press on open ground still leans out at once.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/services/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {
namespace {

class InterfaceTapTest : public GameWorldFixture {
protected:
    /// Enters the first level with today's login reward already claimed, so its panel stays shut.
    void Enter() {
        store.SetInt(game::keys::Level, 1);
        const WallClock* clock = world->services().clock;
        store.SetString(game::keys::DailyReward, clock != nullptr ? clock->ShortDateText() : "");
        store.SetInt(game::keys::Open, 0);
        Load(1);
        world->Step(1.0f / 60.0f);
        player = world->FindObjectOfType<game::PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    Vec2 CentreOf(const std::string& name) {
        GameObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (o == nullptr) return Vec2(0.0f);
        return world->Module<UiModule>().ScreenRect(*o->GetComponent<RectTransform>()).center();
    }
    /// Holds the finger at `at` for `seconds` of game time, watching for any exposure or shot.
    void Hold(Vec2 at, double seconds) {
        TouchInput& touch = world->Module<TouchInput>();
        touch.Press(at);
        const double end = world->time().time + seconds;
        while (world->time().time < end) {
            world->Step(1.0f / 60.0f);
            exposed = exposed || player->canDie || player->controlProgress;
            fired = fired || (player->playerFire != nullptr && player->playerFire->attack);
        }
        touch.Release();
        world->Step(1.0f / 60.0f);
    }

    game::PlayerController* player = nullptr;
    bool exposed = false;
    bool fired = false;
};

TEST_F(InterfaceTapTest, ATapOrAHoldOnAnInterfaceButtonClicksItAndNeverExposesOrFires) {
    const char* const buttons[] = {"ShopBtn", "DailyChallangeBtn", "DailyQuestBtn",
                                   "DailyRewardBtn", "SettingBtn"};
    for (const char* name : buttons) {
        for (double seconds : {0.02, 0.5}) {
            SCOPED_TRACE(std::string(name) + " held " + std::to_string(seconds) + " s");
            store.Clear();
            Enter();
            int clicks = 0;
            Button* button = world->Find(name)->GetComponent<Button>();
            button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
            exposed = fired = false;
            Hold(CentreOf(name), seconds);
            EXPECT_FALSE(exposed);
            EXPECT_FALSE(fired);
            EXPECT_FALSE(player->startAttackControl) << "the first-shot effects stay unused";
            EXPECT_NE(store.GetInt(game::keys::FirstGame), 1) << "the start hints stay";
            EXPECT_EQ(clicks, 1);
            button->onClick.Unsubscribe(&clicks);
        }
    }
}

TEST_F(InterfaceTapTest, APressOnOpenGroundStillLeansOutAtOnce) {
    Enter();
    Hold(Vec2(540.0f, 1100.0f), 0.1);
    EXPECT_TRUE(exposed);
    EXPECT_TRUE(player->startAttackControl);
}

TEST_F(InterfaceTapTest, ASideButtonTakesNoTapWhileItSlides) {
    Enter();
    game::GameManager& gm = *game::GameManager::instance;
    int clicks = 0;
    Button* shop = world->Find("ShopBtn")->GetComponent<Button>();
    shop->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    gm.CloseLeftBtn();
    StepGameSeconds(0.1);  // a fifth of the way out: still under the finger
    const Vec2 at = CentreOf("ShopBtn");
    ASSERT_GT(at.x, 0.0f);
    Hold(at, 0.02);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(exposed) << "a moving button is still the interface";
    shop->onClick.Unsubscribe(&clicks);
}

}  // namespace
}  // namespace hf::test
