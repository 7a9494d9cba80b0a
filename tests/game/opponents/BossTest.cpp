// The boss: health to death, grenade over-kill, path stops and their numbering; the outfit kept
// over replays; the decline button after a boss win.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "game/economy/AwardPanel.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/BossCustomization.h"
#include "game/opponents/BossNoThanksControl.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tests/game/opponents/CombatScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::LevelState;

// Drives the boss through hits, path stops and scene loads, and checks health, firing, outfit and
// the ways out of a won level. The combat tests build a small scene, expose the player, then call
// the boss's trigger handler directly or step frames and watch its position and firing state. The
// outfit and decline tests load a scene from their own builder, with the store carrying the outfit
// from one load to the next. The last test loads the shipped scene and raises the death event
// itself to reach the win.
class BossTest : public CombatFixture {
protected:
    // Hands one tagged object to the trigger handler again and again, without physics. Each call
    // counts as a hit of its own, so the same object can stand for 23 bullets. The boss must have
    // been built before.
    void HitWith(std::string_view tag, int times) {
        GameObject& o = world->CreateObject("hit");
        o.SetTag(tag);
        for (int i = 0; i < times; ++i) boss->OnTriggerEnter(o);
    }
    int deaths = 0;
    void CountDeaths() {
        // Subscribed under this fixture, because its TearDown unsubscribes by the same owner and
        // then expects no game event handler to be left.
        game::BossControllerForSmallScenes::OnDie(*world).Subscribe(this, [this] { ++deaths; });
    }
};

TEST_F(BossTest, TwentyFourHealthDiesOnTheTwentyFourthBulletAndOnlyOnce) {
    Build(LevelState::BossLevel, {24});
    Expose();
    world->Step(1.0f / 60.0f);
    CountDeaths();
    // A bullet takes one health, so 23 of them leave 24 - 23 = 1.
    HitWith("playerBullet", 23);
    EXPECT_EQ(boss->healthText->text, "1");
    EXPECT_EQ(deaths, 0);
    HitWith("playerBullet", 1);
    EXPECT_EQ(boss->healthText->text, "0");
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(boss->isDie);
    // Hits on a dead boss must not raise the death event again, whatever their tag.
    HitWith("playerBullet", 3);
    HitWith("Grenade", 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(BossTest, GrenadeOverKillShowsZeroAndLowersTheShotAllowance) {
    Build(LevelState::BossLevel, {24});
    Expose();
    world->Step(1.0f / 60.0f);
    CountDeaths();
    // The allowance starts at the boss's health, and the check after the grenade means something
    // only from there.
    ASSERT_EQ(fire->healthCount, 24);
    HitWith("Grenade", 1);
    EXPECT_EQ(boss->GetHealthBoss(), 14);
    EXPECT_EQ(fire->healthCount, 14);
    // A grenade takes ten, so 24 became 14, and nine bullets now leave 5 for the second grenade to
    // overshoot.
    HitWith("playerBullet", 9);
    HitWith("Grenade", 1);  // 5 left: -5 is shown as 0
    EXPECT_EQ(boss->GetHealthBoss(), 0);
    EXPECT_EQ(boss->healthText->text, "0");
    EXPECT_EQ(deaths, 1);
}

// The start counts as stop 0 when it lies away from the first object, so the objects at z 5 and 10
// become 1 and 2. When the boss starts on the first object, that object is stop 0 itself and the
// numbers are 0 and 1.
TEST_F(BossTest, PathStopsAreNumberedFromTheStartAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        Vec3 start;
        std::vector<int> firstStops;
    };
    const Case cases[] = {
        // The loop closes on the last object: after the walk from the start it goes on at the
        // first object, never back at the start.
        {"away from the first point", Vec3(0.0f, 0.0f, 0.0f), {0, 1, 2, 1}},
        {"on the first point", Vec3(0.0f, 0.0f, 5.0f), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The list is a fixture member and TearDown leaves it alone. Any entry would point into
        // the old world, and Expose would pass it to the controller.
        enemies.clear();
        Build(LevelState::BossLevel, {24});
        Expose();
        // Set before the first step, since the path and its numbering start from where the boss
        // then stands.
        boss->transform().SetPosition(c.start);
        boss->pathDuration = 2.0f;
        for (float z : {5.0f, 10.0f}) {
            GameObject& p = world->CreateObject("path");
            p.transform().SetPosition(Vec3(0.0f, 0.0f, z));
            boss->bossPathObjects.emplace_back(&p.transform());
        }
        // A stop begins when the boss starts firing or, when one stop runs straight into the
        // next (the loop restarting at the start point), when the number changes.
        std::vector<int> stops;
        int lastIndex = -1;
        bool wasShooting = false;
        double shootingSince = 0.0;
        // Ends as soon as enough stops are seen. The cap of 30 game seconds turns a boss that
        // stands still into a failed comparison instead of an endless loop.
        for (int frame = 0; frame < 60 * 30 && stops.size() < c.firstStops.size(); ++frame) {
            world->Step(1.0f / 60.0f);
            if (boss->isShooting && (!wasShooting || boss->index != lastIndex)) {
                if (!wasShooting) shootingSince = world->time().time;
                stops.push_back(boss->index);
            }
            // Only the first stop is timed. Where a later stop runs into the next, firing does not
            // pause, and shootingSince would span both.
            if (!boss->isShooting && wasShooting && stops.size() < 2) {
                EXPECT_NEAR(world->time().time - shootingSince, 3.0, 0.05);
            }
            wasShooting = boss->isShooting;
            lastIndex = boss->index;
        }
        EXPECT_EQ(stops, c.firstStops);
    }
}

// Measures the boss on every frame over 90 seconds: its speed, and how long each stretch of firing
// or walking lasts.
TEST_F(BossTest, TheLoopNeverOutrunsTheWalkAndEveryStopIsThreeSecondsOfFireThenAWalk) {
    Build(LevelState::BossLevel, {1000});
    Expose();
    const Vec3 start(0.0f, 0.0f, 20.0f);
    const std::vector<Vec3> points = {Vec3(-5.0f, 0.0f, 10.0f), Vec3(0.0f, 0.0f, 12.0f),
                                      Vec3(5.0f, 0.0f, 10.0f)};
    boss->transform().SetPosition(start);
    boss->pathDuration = 6.0f;
    float walk = 0.0f;
    Vec3 from = start;
    for (const Vec3& p : points) {
        GameObject& o = world->CreateObject("path");
        o.transform().SetPosition(p);
        boss->bossPathObjects.emplace_back(&o.transform());
        // The legs add up to about 11.18 + 5.39 + 5.39 = 21.95, counted from the start and not
        // from the first object. Over 6 seconds that gives a speed of about 3.66, so the limit
        // below is about 5.5.
        walk += glm::length(p - from);
        from = p;
    }
    const float speed = walk / boss->pathDuration;
    const float step = 1.0f / 60.0f;
    Vec3 last = start;
    float fastest = 0.0f;
    std::vector<double> fires, walks;
    bool shooting = false;
    double since = 0.0;
    // Three loops and more.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        world->Step(step);
        const Vec3 at = boss->transform().position();
        fastest = std::max(fastest, glm::length(at - last) / world->time().deltaTime);
        last = at;
        // When the state flips, the stretch that just ended is filed under the old state, so
        // shooting must be updated after the push. A stretch still running at the end is not
        // recorded.
        if (boss->isShooting != shooting) {
            (shooting ? fires : walks).push_back(world->time().time - since);
            since = world->time().time;
            shooting = boss->isShooting;
        }
    }
    // The curve through the points is a little longer than the straight legs; a jump back to
    // the start would be metres in one step.
    EXPECT_LE(fastest, speed * 1.5f);
    // The stop at the start and three rounds of three objects make ten.
    ASSERT_GE(fires.size(), 10u);
    for (double f : fires) EXPECT_NEAR(f, 3.0, 0.05);
    // The first entry is the time before the first stop (none: the start is a stop).
    for (std::size_t i = 1; i < walks.size(); ++i) EXPECT_GT(walks[i], 0.5) << "walk " << i;
}

class BossSceneTest : public GameWorldFixture {
protected:
    // Installs a builder that runs at each load, so a replay gets the same lists again and only
    // the store can carry the outfit over. It runs after this method has returned, which is why
    // the count is captured by value.
    void UseBossScene(std::size_t outfits) {
        world->SetSceneBuilder([this, outfits](World& w, const SceneInfo&) {
            World::BuildScope scope(w);
            w.CreateObject("GameManager").AddComponent<game::GameManager>().currentLevel =
                LevelState::BossLevel;
            auto& c = w.CreateObject("Outfit").AddComponent<game::BossCustomization>();
            // The material belongs to the fixture and outlives the loaded scenes, so a test can
            // read from it which shorts were put on.
            c.BossPlayerMaterial = material;
            for (std::size_t i = 0; i < outfits; ++i) {
                c.BossPlayerShortTexture.push_back("shorts" + std::to_string(i));
                c.BossPlayerGlasses.emplace_back(&w.CreateObject("glasses").transform());
                c.BossPlayerCap.emplace_back(&w.CreateObject("cap").transform());
            }
            // The control is given no reference to this object, only the tag to find it by.
            GameObject& button = w.CreateObject("NoThanks");
            button.SetTag("BossNoThanks");
            w.CreateObject("NoThanksControl").AddComponent<game::BossNoThanksControl>();
        });
    }
    // Looked up anew on each call, because a reload replaces the component. It must not be called
    // before a scene is loaded, as the result is not checked for null.
    game::BossCustomization& Outfit() {
        return *world->FindObjectOfType<game::BossCustomization>();
    }
    // Lists the visible glasses first and then the visible caps, so one of each gives two numbers,
    // such as 3 and 5.
    std::vector<int> Showing() {
        auto& c = Outfit();
        std::vector<int> out;
        for (std::size_t i = 0; i < c.BossPlayerGlasses.size(); ++i) {
            if (c.BossPlayerGlasses[i]->gameObject().activeSelf())
                out.push_back(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < c.BossPlayerCap.size(); ++i) {
            if (c.BossPlayerCap[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    MaterialRef material = MakeMaterial("boss");
};

TEST_F(BossSceneTest, OutfitKeptOverTwoReplays) {
    // With eight items in each list, an outfit chosen anew would hardly match the first one twice.
    UseBossScene(8);
    const int bossScene = 122;
    Load(bossScene);
    world->Step(1.0f / 60.0f);
    const auto first = Showing();
    const auto shorts = material->mainTexture;
    ASSERT_EQ(first.size(), 2u);
    for (int replay = 0; replay < 2; ++replay) {
        Outfit().ReloadBossLevel();
        world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(store.GetInt(game::keys::BossLevelSceneStatus), 1);
        EXPECT_EQ(Showing(), first) << "replay " << replay + 1;
        EXPECT_EQ(material->mainTexture, shorts);
    }
}

TEST_F(BossSceneTest, StoredOutfitOutOfRangeFallsBackToTheFirstItem) {
    UseBossScene(3);
    // With the status at 1 the scene takes the stored ids instead of choosing. Three items allow 0
    // to 2, so 9 and -1 both become 0 with a warning each, while 2 is the last valid cap and
    // stays.
    store.SetInt(game::keys::BossLevelSceneStatus, 1);
    store.SetInt(game::keys::BossRandomShortId, 9);
    store.SetInt(game::keys::BossRandomGlassesId, -1);
    store.SetInt(game::keys::BossRandomCapId, 2);
    LogCapture log;
    Load(122);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(Outfit().BossRandomShortId, 0);
    EXPECT_EQ(Outfit().BossRandomGlassesId, 0);
    EXPECT_EQ(Outfit().BossRandomCapId, 2);
    EXPECT_EQ(material->mainTexture, "shorts0");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(BossSceneTest, DeclineButtonThreeSecondsAfterAWinNeverWithAllWeaponsOpen) {
    test::ExpectLogLine(LogLevel::Warning,
                        "says every weapon is open but the award has no win button");
    struct Case {
        const char* name;
        game::GameState state;
        std::int32_t openWeapons;
        bool shownAfter;
    };
    const Case cases[] = {
        {"won", game::GameState::Win, 2, true},
        // This scene has no award, so nothing else would lead on.
        {"won, every weapon open but no award", game::GameState::Win, 5, true},
        {"lost", game::GameState::Lose, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt(game::keys::OpenWeapons, c.openWeapons);
        UseBossScene(1);
        Load(122);
        world->Step(1.0f / 60.0f);
        auto* control = world->FindObjectOfType<game::BossNoThanksControl>();
        ASSERT_NE(control, nullptr);
        GameObject& button = control->NoThanksButton->gameObject();
        EXPECT_FALSE(button.activeSelf());
        // Setting the state is enough to start the three seconds. The checks fall at 2.9 and 3.1
        // seconds, just before and just after.
        game::GameManager::instance->gameState = c.state;
        StepGameSeconds(2.9);
        EXPECT_FALSE(button.activeSelf());
        StepGameSeconds(0.2);
        EXPECT_EQ(button.activeSelf(), c.shownAfter);
    }
}

// The shipped boss scene: its award panel, the decline button of the win and the player's win two
// seconds after the boss's death.
class BossWinSceneTest : public GameWorldFixture {};

TEST_F(BossWinSceneTest, AWonBossLevelAlwaysHasAWayOnWhateverOpenWeaponsHolds) {
    struct Case {
        const char* name;
        std::int32_t openWeapons;
        bool everyWeaponOwned;
        bool declineShown;
        bool warns;  // the stored value is outside 0..5
    };
    // The largest 32-bit value, where adding one would overflow.
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    // The decline button is missing in just two rows, where the value is 5 or more and every
    // weapon is owned. There the plain win button is the way on.
    const Case cases[] = {
        {"untouched, a weapon on offer", 0, false, true, false},
        {"untouched, every weapon owned", 0, true, true, false},
        {"every weapon open and owned", 5, true, false, false},
        {"every weapon open, one still on offer", 5, false, true, false},
        {"negative", -1, false, true, true},
        {"just past every weapon", 6, false, true, true},
        {"huge, one on offer", kHuge, false, true, true},
        {"huge, every weapon owned", kHuge, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Made for each case and before the load, so the count at the end covers this case alone.
        LogCapture log;
        store.SetInt(game::keys::OpenWeapons, c.openWeapons);
        for (int w = 0; w < 6; ++w) {
            // Weapon 0 is owned in every case. The other five follow the case, so "on offer" means
            // that 1 to 5 are still for sale.
            store.SetInt(game::keys::WeaponShopBuyId(w), c.everyWeaponOwned || w == 0 ? 1 : 0);
        }
        Load("NewBossLevel1");
        StepGameSeconds(0.1);
        // Raised without any hit, after a short run that lets the scene's components start and
        // listen. The player's win follows two seconds later.
        game::BossControllerForSmallScenes::OnDie(*world).Raise();
        StepGameSeconds(2.1);  // the win panel opens
        ASSERT_NE(game::GameManager::instance, nullptr);
        ASSERT_EQ(game::GameManager::instance->gameState, game::GameState::Win);
        StepGameSeconds(3.1);

        // A button that is still hidden must not be found by its tag, so null stands for not
        // shown.
        GameObject* decline = world->FindWithTag("BossNoThanks");
        EXPECT_EQ(decline != nullptr, c.declineShown);
        // The plain win button (every weapon owned) moves on without a video.
        auto* award = world->FindObjectOfType<game::AwardPanel>(true);
        ASSERT_NE(award, nullptr);
        const Button* win = award->winBtn.get();
        // Asks for the whole hierarchy, as an active button inside a closed panel offers no way
        // on.
        const bool plainWin = win != nullptr && win->gameObject().activeInHierarchy();
        EXPECT_EQ(plainWin, c.everyWeaponOwned);
        EXPECT_TRUE(c.declineShown || plainWin) << "no way on without a video";
        // An out-of-range value is reported exactly once, not again on later frames.
        EXPECT_EQ(log.Count("outside 0..5"), c.warns ? 1 : 0);
    }
}

}  // namespace
}  // namespace hf::test
