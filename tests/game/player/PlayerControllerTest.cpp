/*
 * Drives the player's controller in a small built scene and reads back its flags, the animator's
 * parameters, the shield gauge, the panels and the events sent. Input arrives either as a finger
 * press followed by whole frames, or as direct calls to methods such as FixedUpdate and DiePlayer
 * when a test needs exact step counts. Build lays out the scene, and one frame then runs start-up
 * before state is set by hand. Table tests that need a fresh world run TearDown and SetUp inside
 * their loop, so anything kept on the fixture object has to be reset there as well.
 */
#include "game/player/PlayerController.h"

#include <string>
#include <vector>

#include "game/flow/Keys.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::GameState;
using game::PlayerState;
using game::RewardController;
using game::RewardedAdResult;

class PlayerControllerTest : public PlayerSceneFixture {};

TEST_F(PlayerControllerTest, HoldingFromTheFirstFrameExposesAtOnceAndReleaseTakesCover) {
    Build();
    // The press comes before the first frame, so start-up and the first reading of the finger fall
    // in the same step.
    touch().Press(Vec2(540.0f, 960.0f));
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(controller->canDie);
    EXPECT_FALSE(controller->getkeyUp);
    EXPECT_TRUE(controller->controlProgress);
    // The side is read after the pose, so the lean to the first enemy's left starts next frame.
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(controller->leftSide);
    EXPECT_TRUE(anim->GetBool("left"));
    // FirstGame becomes 1 with this first press, which is the mark that the start hints have been
    // used up.
    EXPECT_EQ(store.GetInt(game::keys::FirstGame), 1);

    touch().Release();
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(controller->canDie);
    EXPECT_TRUE(controller->getkeyUp);
    EXPECT_FALSE(anim->GetBool("left"));
}

// The finger stays down throughout, so cover here comes from the state alone and not from a
// release.
TEST_F(PlayerControllerTest, WalkingOrAnOpenMenuKeepsThePlayerInCover) {
    Build();
    touch().Press(Vec2(540.0f, 960.0f));
    world->Step(1.0f / 60.0f);
    controller->playerState = PlayerState::Move;
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(controller->canDie);
    // Walking is undone before the menu is opened; otherwise the second check would pass because
    // of Move and say nothing about the menu.
    controller->playerState = PlayerState::None;
    // Open means that a menu is open, not that attacking is permitted: it is the value that holds
    // the player in cover.
    gm->attackPermission = game::AttackPermission::Open;
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(controller->canDie);
}

TEST_F(PlayerControllerTest, HoldingLeansTheStagesWayAndLiftingTakesCover) {
    struct Case {
        game::PlayerAimRotation aim;
        bool left, right, over;  // the lean poses set while held
    };
    // A side stage sets its own side pose, while Bottom sets LeanShoot and neither side. The three
    // poses exclude each other, so each case checks the two that must stay off as well.
    const Case cases[] = {
        {game::PlayerAimRotation::Left, true, false, false},
        {game::PlayerAimRotation::Right, false, true, false},
        {game::PlayerAimRotation::Bottom, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.aim));
        TearDown();
        SetUp();
        // SetUp runs again on the same fixture object, so without this clear enemies[0] could
        // still be an entry from the world just torn down.
        enemies.clear();
        Build();
        enemies[0]->aim = c.aim;
        touch().Press(Vec2(540.0f, 960.0f));
        world->Step(1.0f / 60.0f);
        // One frame is not enough: the first takes the pose and the second applies the side that
        // was read after it.
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(anim->GetBool("left"), c.left);
        EXPECT_EQ(anim->GetBool("right"), c.right);
        EXPECT_EQ(anim->GetBool("LeanShoot"), c.over);
        touch().Release();
        world->Step(1.0f / 60.0f);
        EXPECT_FALSE(anim->GetBool("left"));
        EXPECT_FALSE(anim->GetBool("right"));
        EXPECT_FALSE(anim->GetBool("LeanShoot"));
    }
}

TEST_F(PlayerControllerTest, ALowCoverAfterASideStageLeansStraightOverIt) {
    // A side kept from the stage before would lean the head round a cover that is shot over,
    // out of the enemy's line of fire.
    for (game::PlayerAimRotation before :
         {game::PlayerAimRotation::Left, game::PlayerAimRotation::Right}) {
        SCOPED_TRACE(static_cast<int>(before));
        TearDown();
        SetUp();
        enemies.clear();
        Build();
        enemies[0]->aim = before;
        // Both aims are set before the first frame. The second enemy is not the target yet, and
        // its aim matters once enemyTransform is switched to it below.
        enemies[1]->aim = game::PlayerAimRotation::Bottom;
        touch().Press(Vec2(540.0f, 960.0f));
        world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
        // The case needs a side to be set at this point; without one there would be nothing left
        // over for the low cover to clear.
        ASSERT_TRUE(controller->leftSide || controller->rightSide);
        // The walk to the next stop, finger down, then the low-cover stage.
        controller->playerState = PlayerState::Move;
        // This frame runs in the Move state, so the controller passes through cover between the
        // two stages as it does on a real walk.
        world->Step(1.0f / 60.0f);
        controller->enemyTransform = enemies[1];
        controller->playerState = PlayerState::None;
        world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
        EXPECT_FALSE(controller->leftSide);
        EXPECT_FALSE(controller->rightSide);
        EXPECT_FALSE(anim->GetBool("left"));
        EXPECT_FALSE(anim->GetBool("right"));
        EXPECT_TRUE(anim->GetBool("LeanShoot"));
    }
}

// ---- Shield gauge --------------------------------------------------------------------------

struct GaugeCase {
    const char* name;
    float fill;
    // Copied to controlProgress before each step, in place of a real touch.
    bool fingerDown;
    // Stands for an open grenade attack, which cancels the charge but leaves the drain running.
    bool grenade;
    int steps;
    float expectFill;
    // Fever is judged on the value a step starts with, so a step that ends above 0.99 still
    // expects false.
    bool expectFever;
};

TEST_F(PlayerControllerTest, GaugeChargesDrainsAndStartsFever) {
    // A held step gains 0.00923 and loses 0.0026, a net 0.00663. From 0.985 one step gives 0.9916,
    // past the 0.99 threshold but not yet fever. The second step starts the fever and already
    // takes its drain of 0.0035, leaving 0.9881. An empty gauge is held at 0 and does not go
    // negative.
    const GaugeCase cases[] = {
        {"charge", 0.5f, true, false, 1, 0.5f + 0.00923f - 0.0026f, false},
        {"drain", 0.5f, false, false, 1, 0.5f - 0.0026f, false},
        {"empty stays empty", 0.0f, false, false, 3, 0.0f, false},
        {"grenade stops the charge", 0.5f, true, true, 1, 0.5f - 0.0026f, false},
        {"almost full", 0.985f, true, false, 1, 0.9916f, false},
        {"next step is fever", 0.985f, true, false, 2, 0.9916f - 0.0035f, true},
    };
    Build();
    world->Step(1.0f / 60.0f);  // start-up
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so a fever left by an earlier case has to be switched off
        // before the next fill is set.
        controller->shieldControl = false;
        gauge->SetFillAmount(c.fill);
        fire->openGrenadeAttack = c.grenade;
        for (int i = 0; i < c.steps; ++i) {
            controller->controlProgress = c.fingerDown;
            // FixedUpdate is called directly, with no frame in between, so the gauge moves by
            // exactly the number of steps in the table.
            controller->FixedUpdate();
        }
        // The tolerance is far below the smallest rate, 0.0026, so one step too many or too few
        // fails the case.
        EXPECT_NEAR(gauge->fillAmount(), c.expectFill, 1e-4f);
        EXPECT_EQ(controller->shieldControl, c.expectFever);
    }
}

TEST_F(PlayerControllerTest, FeverRaisesTheSideUmbrellaDrainsToZeroAndNeedsAFullChargeAgain) {
    Build();
    world->Step(1.0f / 60.0f);
    // The side is set by hand because it picks the umbrella: left raises number 0 and leaves
    // number 1 hidden.
    controller->leftSide = true;
    controller->rightSide = false;
    controller->controlProgress = true;  // holding on does not slow the fever's drain
    gauge->SetFillAmount(1.0f);

    int steps = 0;
    controller->FixedUpdate();
    ++steps;
    ASSERT_TRUE(controller->shieldControl);
    EXPECT_TRUE(UmbrellaShowing(0));
    EXPECT_FALSE(UmbrellaShowing(1));
    // The limit of 1000 keeps a fever that does not end from hanging the test; the count below
    // then fails instead.
    while (controller->shieldControl && steps < 1000) {
        controller->FixedUpdate();
        ++steps;
    }
    // 1 / 0.0035 = 285.7: the fever ends on the step that reaches 0.
    EXPECT_EQ(steps, 286);
    // The last step has less than 0.0035 left to take, so an exact 0 shows that the fill is cut
    // off at zero.
    EXPECT_EQ(gauge->fillAmount(), 0.0f);
    EXPECT_FALSE(UmbrellaShowing(0));

    // 0.99 / 0.00663 = 149.3 steps of charge; fever starts on the step after reaching 0.99.
    for (int i = 0; i < 150; ++i) controller->FixedUpdate();
    EXPECT_FALSE(controller->shieldControl);
    controller->FixedUpdate();
    EXPECT_TRUE(controller->shieldControl);
}

// With no finger down a running gauge would lose 0.0026 in each of these two steps, so an exact
// 0.5 at the end shows that both were skipped, one for walking and one for the menu.
TEST_F(PlayerControllerTest, GaugeHoldsWhileWalkingOrInAMenu) {
    Build();
    world->Step(1.0f / 60.0f);
    gauge->SetFillAmount(0.5f);
    controller->playerState = PlayerState::Move;
    controller->FixedUpdate();
    gm->attackPermission = game::AttackPermission::Open;
    controller->playerState = PlayerState::None;
    controller->FixedUpdate();
    EXPECT_EQ(gauge->fillAmount(), 0.5f);
}

TEST_F(PlayerControllerTest, GaugeStopsAtTheWinAndAtTheBossDeathBeforeIt) {
    // Holding on after the last kill must not raise the umbrella over the win dance; a boss's
    // win is declared 2 s after its death, and the gauge stops at the death.
    for (bool bossLevel : {false, true}) {
        SCOPED_TRACE(bossLevel ? "boss dead" : "won");
        TearDown();
        SetUp();
        enemies.clear();
        Build(bossLevel ? game::LevelState::BossLevel : game::LevelState::NormalLevel);
        world->Step(1.0f / 60.0f);
        if (bossLevel) {
            // The boss comes after the level bar has looked for one.
            test::ExpectLogLine(LogLevel::Error, "no boss tagged \"Boss\" in a boss level");
            GameObject& b = world->CreateObject("Boss");
            auto& bossController = b.AddComponent<game::BossControllerForSmallScenes>();
            bossController.SetEnabled(false);
            // The death is set as a flag while gameState is left alone, which reproduces the gap
            // between the boss's death and the declared win.
            bossController.isDie = true;
            controller->boss = &bossController;
        } else {
            gm->gameState = GameState::Win;
        }
        // From 0.985 a held gauge would reach fever on the second step, so three steps are enough
        // to expose a gauge that still runs. The exact comparison below also rules out a plain
        // drain.
        gauge->SetFillAmount(0.985f);
        for (int i = 0; i < 3; ++i) {
            controller->controlProgress = true;
            controller->FixedUpdate();
        }
        EXPECT_FALSE(controller->shieldControl);
        EXPECT_EQ(gauge->fillAmount(), 0.985f);
    }
}

// ---- Death and the second chance ------------------------------------------------------------

struct RewardCase {
    const char* name;
    RewardedAdResult result;
    // The reward the video was started for. The controller acts on a finished video when this is
    // Respawn and ignores it for Claim.
    RewardController pending;
    bool revives;
};

// A revival needs both the Finished result and a pending Respawn; each failing case breaks just
// one of the two.
TEST_F(PlayerControllerTest, OnlyAFinishedVideoPayingForRespawnRevives) {
    const RewardCase cases[] = {
        {"finished respawn", RewardedAdResult::Finished, RewardController::Respawn, true},
        {"skipped", RewardedAdResult::Skipped, RewardController::Respawn, false},
        {"failed", RewardedAdResult::Failed, RewardController::Respawn, false},
        {"another reward", RewardedAdResult::Finished, RewardController::Claim, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemies.clear();
        std::vector<std::string> sent;
        // Subscribed after SetUp, so that it hangs on this case's world, and dropped at the end of
        // the case because the callback writes to the local list.
        links().attributionSent.Subscribe(this, [&](std::string_view e) { sent.emplace_back(e); });
        Build();
        world->Step(1.0f / 60.0f);
        controller->DiePlayer();
        ASSERT_EQ(gm->gameState, GameState::Lose);
        EXPECT_TRUE(Showing(secondPanel));
        EXPECT_FALSE(Showing(diePanel));
        EXPECT_FALSE(Showing(gameCanvas));
        EXPECT_FALSE(Showing(levelBarObject));
        EXPECT_FALSE(Showing(gauge->transform().parent())) << "the shield gauge goes with the bar";

        gm->rewardController = c.pending;
        // Raising the result stands in for the end of the video. The controller answers within the
        // call, so the checks follow with no frame between.
        ads.results.Raise(c.result);
        if (c.revives) {
            EXPECT_EQ(gm->gameState, GameState::Play);
            EXPECT_EQ(controller->playerState, PlayerState::Attack);
            EXPECT_EQ(gm->rewardController, RewardController::None);
            EXPECT_EQ(gm->secondControl, 0);
            EXPECT_FALSE(Showing(secondPanel));
            EXPECT_TRUE(Showing(gameCanvas));
            EXPECT_TRUE(Showing(levelBarObject));
            EXPECT_TRUE(Showing(gauge->transform().parent()));
            EXPECT_EQ(anim->triggerCount("respawn"), 1);
            // The order counts: the watched video is reported before the second chance it pays
            // for.
            EXPECT_EQ(sent, (std::vector<std::string>{"evtRewardedWatched", "evtSecondChance"}));
        } else {
            EXPECT_EQ(gm->gameState, GameState::Lose);
            EXPECT_EQ(controller->playerState, PlayerState::Die);
            // A result that revives nobody leaves the pending reward as it was, even when it was a
            // respawn video that was skipped or failed.
            EXPECT_EQ(gm->rewardController, c.pending);
            EXPECT_TRUE(sent.empty());
        }
        links().attributionSent.Unsubscribe(this);
    }
}

// The second chance is offered once. The first death opens secondPanel, as the test above shows,
// and a death after the revival goes straight to diePanel. Both deaths run in full, hence two
// "dead" triggers.
TEST_F(PlayerControllerTest, ASecondDeathAfterARevivalShowsTheLosePanel) {
    Build();
    world->Step(1.0f / 60.0f);
    controller->DiePlayer();
    gm->rewardController = RewardController::Respawn;
    ads.results.Raise(RewardedAdResult::Finished);
    // DiePlayer does nothing on a player who is already dead, so the revival must have worked
    // before the second call can mean anything.
    ASSERT_EQ(controller->playerState, PlayerState::Attack);

    controller->DiePlayer();
    EXPECT_TRUE(Showing(diePanel));
    EXPECT_FALSE(Showing(secondPanel));
    EXPECT_EQ(anim->triggerCount("dead"), 2);
}

TEST_F(PlayerControllerTest, DeathRunsOnceAndVibratesOnlyWhenTheSettingIsOn) {
    Build();
    world->Step(1.0f / 60.0f);
    int fails = 0;
    links().progressionSent.Subscribe(this,
                                      [&](ProgressionStatus, std::string_view name, std::int32_t) {
                                          // Other progression events may arrive on the same
                                          // channel, so the name is checked before counting.
                                          if (name == "LevelFail") ++fails;
                                      });
    controller->DiePlayer();
    controller->DiePlayer();  // a second bullet in the same step
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(vibrator.vibrations, 1);
    EXPECT_EQ(anim->triggerCount("dead"), 1);
    EXPECT_TRUE(controller->isPlayerDiedInThisLevel);
    links().progressionSent.Unsubscribe(this);

    // The player is put back on his feet by hand. Were he still dead, DiePlayer would return early
    // and the unchanged vibration count would prove nothing about the setting.
    controller->playerState = PlayerState::Attack;
    game::VibrationControl::VibrationValue = 0;
    controller->DiePlayer();
    EXPECT_EQ(vibrator.vibrations, 1);
}

TEST_F(PlayerControllerTest, AKillWhileDeadWalksOnOnlyAfterTheRevival) {
    Build();
    GameObject& stop = world->CreateObject("Path1");
    stop.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
    // The revived character needs somewhere to walk: with no path, StartPath leaves him standing
    // and the Move state checked below could not be reached.
    movement->pathObjects.emplace_back(&stop.transform());
    world->Step(1.0f / 60.0f);
    controller->DiePlayer();
    gm->stage = 1;
    // While the player is dead the walk is only noted, in dieControl, and the state stays Die. The
    // new target is taken at once all the same.
    controller->UpdatePosition();
    controller->UpdateEnemy();
    EXPECT_EQ(controller->playerState, PlayerState::Die);
    EXPECT_EQ(controller->enemyTransform.get(), enemies[1]);
    EXPECT_TRUE(controller->dieControl);

    gm->rewardController = RewardController::Respawn;
    ads.results.Raise(RewardedAdResult::Finished);
    // A plain revival ends in Attack; here the owed walk starts instead, and dieControl is cleared
    // so that it is not paid twice.
    EXPECT_EQ(controller->playerState, PlayerState::Move);
    EXPECT_FALSE(controller->dieControl);
}

TEST_F(PlayerControllerTest, NoEnemyForTheStageKeepsThePreviousTarget) {
    Build();
    world->Step(1.0f / 60.0f);
    ASSERT_EQ(controller->enemyTransform.get(), enemies[0]);
    // No enemy belongs to stage 7, so the search comes back empty and must not overwrite the
    // target with null.
    gm->stage = 7;
    controller->UpdateEnemy();
    EXPECT_EQ(controller->enemyTransform.get(), enemies[0]);
}

// ---- Win -------------------------------------------------------------------------------------

struct WinCase {
    const char* name;
    std::int32_t chestKeys;
    // When false, the controller's reference is cleared after start-up, although the panel object
    // itself is still in the scene.
    bool withChestRoom;
    bool expectChest;
};

// Three keys alone do not decide it: the chest room must also exist, and without one the win falls
// back to the win panel with a warning. Exactly one of the two panels may show.
TEST_F(PlayerControllerTest, WinOpensTheChestRoomWithThreeKeysElseTheWinPanel) {
    test::ExpectLogLine(LogLevel::Warning, "three keys but no chest room; win panel shown");
    const WinCase cases[] = {
        {"no keys", 0, true, false},
        {"three keys", 3, true, true},
        {"three keys, no chest room", 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemies.clear();
        store.SetInt(game::keys::ChestKeys, c.chestKeys);
        store.SetInt(game::keys::DanceShopValue, 4);
        Build();
        world->Step(1.0f / 60.0f);
        if (!c.withChestRoom) controller->chestPanel = Ref<Transform>();
        // Start-up may have touched the banner already, so the counters are cleared to count what
        // WinPanel does by itself.
        ads.ResetCounters();
        controller->WinPanel();
        EXPECT_EQ(gm->gameState, GameState::Win);
        EXPECT_EQ(Showing(chestPanel), c.expectChest);
        EXPECT_EQ(Showing(winPanel), !c.expectChest);
        // The chest room takes the banner down; the win panel leaves it up.
        EXPECT_EQ(ads.bannerDestroys, c.expectChest ? 1 : 0);
        EXPECT_EQ(anim->GetInteger("DanceSelectId"), 4);
        EXPECT_EQ(anim->GetLayerWeight(1), 1.0f);
        EXPECT_FALSE(Showing(levelBarObject));
    }
}

TEST_F(PlayerControllerTest, BossLevelLeansDownFacesTheBossAndWinsTwoSecondsAfterItsDeath) {
    Build(game::LevelState::BossLevel);
    GameObject& b = world->CreateObject("Boss");
    // The tag is in place before the first frame, because a boss level searches for it then and
    // logs an error when it finds none.
    b.SetTag("Boss");
    b.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    auto& bossController = b.AddComponent<game::BossControllerForSmallScenes>();
    bossController.SetEnabled(false);
    controller->boss = &bossController;
    // Three keys would open the chest room in a normal level, so the win panel at the end shows
    // that a boss level ignores them.
    store.SetInt(game::keys::ChestKeys, 3);
    touch().Press(Vec2(540.0f, 960.0f));
    world->Step(1.0f / 60.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(anim->GetBool("LeanShoot"));
    EXPECT_TRUE(anim->GetBool("LeanDownIdle"));
    // The boss stands 10 units along +X, so facing it means a forward vector close to (1, 0, 0).
    EXPECT_NEAR(controller->transform().forward().x, 1.0f, 1e-3f);

    game::BossControllerForSmallScenes::OnDie(*world).Raise();
    // The checks at 1.9 s and 2.1 s sit on either side of the two-second wait, with 0.1 s to spare
    // for frame rounding.
    StepGameSeconds(1.9);
    EXPECT_EQ(gm->gameState, GameState::Play);
    StepGameSeconds(0.2);
    EXPECT_EQ(gm->gameState, GameState::Win);
    EXPECT_TRUE(Showing(winPanel));
    EXPECT_FALSE(controller->chestPanel);  // a boss level never opens the chest room
}

// ---- Shop view -------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ShopToggledTwiceWithinTheWaitEndsClosed) {
    Build();
    Transform& shop = Tagged("ShopCanvas", "ShopCanvas");
    world->Step(1.0f / 60.0f);
    // The shop must be hidden to begin with, or finding it active after OpenStore would not show
    // that the call opened it.
    ASSERT_FALSE(shop.gameObject().activeSelf());
    controller->ShopCanvas = &shop;

    controller->OpenStore();
    EXPECT_EQ(gm->attackPermission, game::AttackPermission::Open);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    // The second toggle comes 0.3 s after the first, while the first one's delayed part is still
    // waiting. That part must not reopen the shop or hide the game canvas once the player has
    // closed it.
    StepGameSeconds(0.3);
    controller->OpenStore();
    // Long enough for the delayed parts of both toggles to have run, so the checks see the settled
    // state.
    StepGameSeconds(1.0);
    EXPECT_FALSE(controller->isShopping);
    EXPECT_EQ(gm->attackPermission, game::AttackPermission::Close);
    EXPECT_FALSE(shop.gameObject().activeSelf());
    EXPECT_TRUE(Showing(gameCanvas));
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0f);
}

}  // namespace
}  // namespace hf::test
