// Whole levels played headless on the shipped content: the steady bot wins, an exposure during a
// burst loses, a fixed seed replays exactly, and a double press on the win button moves on once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelRecorder.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/services/AdController.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/ExampleConfig.h"
#include "tests/support/LogExpectations.h"

namespace hf::app {
namespace {

SceneList ShippedScenes() {
    auto read = ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    EXPECT_TRUE(read.ok());
    return read.scenes;
}

/// A headless game on the shipped scenes and level files, with the simulated ad network
/// pumped between frames, optionally played by a bot.
class SimGame {
public:
    explicit SimGame(std::uint64_t seed, std::optional<BotKind> botKind = BotKind::Steady)
        : session(std::make_unique<GameSession>(ShippedScenes(), store, Config(seed))),
          network(*session->ads()) {
        EXPECT_EQ(session->contentProblems(), 0u);
        if (botKind) {
            BotSettings settings;
            settings.kind = *botKind;
            settings.seed = seed;
            this->bot = std::make_unique<SimBot>(settings, session->world(), &network);
        }
        recorder = std::make_unique<LevelRecorder>(session->world(), store, 600.0);
    }
    ~SimGame() {
        recorder.reset();
        bot.reset();
        session.reset();
    }

    void Frame() {
        if (bot) {
            bot->BeforeFrame(static_cast<double>(session->framesRun()) / 60.0);
        } else {
            // Without a bot an interstitial is closed as soon as it may be.
            if (network.screen().canClose &&
                network.screen().kind == SimulatedAdScreen::Kind::Interstitial) {
                network.Close();
            }
        }
        session->StepFrame();
        recorder->AfterFrame();
    }
    /// Frames until `done` holds; false when `maxFrames` ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static GameSessionConfig Config(std::uint64_t seed) {
        GameSessionConfig config;
        config.seed = seed;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        return config;
    }
    World& world() { return session->world(); }
    static game::GameManager* gm() { return game::GameManager::instance; }

    MemoryStore store;
    std::unique_ptr<GameSession> session;
    SimulatedAdNetwork& network;
    std::unique_ptr<SimBot> bot;
    std::unique_ptr<LevelRecorder> recorder;
};

class SimLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstances::ResetAll();
        // Built without the build's ad-unit identifiers, so the adverts are off.
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    }
    void TearDown() override { SingleInstances::ResetAll(); }
};

TEST_F(SimLevelTest, SteadyBotWinsTheFirstLevelWithoutDyingAndMovesOn) {
    SimGame game(1);
    game.session->LoadScene(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == 1; }));
    const LevelRecord& r = game.recorder->records()[0];
    EXPECT_EQ(r.scene, "LEVEL1");
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(r.deaths, 0);
    EXPECT_EQ(r.levelBefore, 1);
    EXPECT_EQ(r.levelAfter, 2);
    // The win pays 2 x 1 + 100 on leaving (the day's reward, if taken, comes on top).
    EXPECT_GE(r.coinsAfter - r.coinsBefore, 102);
    EXPECT_GE(r.shots, 6 + 10 + 16);
    EXPECT_EQ(game.world().activeScene().buildIndex, 2);
}

TEST_F(SimLevelTest, EveryWeaponKindClearsAllThreeStages) {
    // Cloned bullets fly at the current target's head; a dead body left standing would keep
    // drawing them, so the later stages must still be reachable with them.
    for (int weapon : {0, 3}) {
        SingleInstances::ResetAll();
        SimGame game(1);
        game.store.SetInt("SelectWeapon", weapon);
        game.session->LoadScene(0);
        ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == 1; }))
            << "weapon " << weapon;
        EXPECT_EQ(game.recorder->records()[0].result, "win") << "weapon " << weapon;
    }
}

TEST_F(SimLevelTest, CoverStopsABurstAndExposureDuringABurstKills) {
    SimGame game(1, std::nullopt);
    SimBot hand(BotSettings{}, game.world(), &game.network);
    game.session->LoadScene(1);
    game.Frame();
    while (hand.ClosePanel()) {
        game.Frame();
        hand.BeforeFrame(0.0);  // lifts the finger
        game.Frame();
    }
    auto* player = game.world().FindObjectOfType<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    auto burst = [&] {
        const game::Opponent* e = player->enemyTransform.get();
        return e != nullptr && e->Attacking();
    };
    auto liveBullets = [&] {
        int n = 0;
        for (GameObject* b : game.world().FindGameObjectsWithTag(Tag("bullet"))) {
            if (b->GetComponent<Collider>()->enabled()) ++n;
        }
        return n;
    };

    // In cover through a whole burst: every bullet ends on a wall (it drops, its collider off).
    ASSERT_TRUE(game.RunUntil(burst));
    ASSERT_TRUE(game.RunUntil([&] { return !burst(); }));
    const bool landed = game.RunUntil([&] { return liveBullets() == 0; }, 120);
    ASSERT_TRUE(landed);
    EXPECT_GT(game.world().FindGameObjectsWithTag(Tag("bullet")).size(), 0u);
    EXPECT_EQ(SimGame::gm()->gameState, game::GameState::Play);

    // Leaning out as the next burst opens: the head is on the line of fire.
    ASSERT_TRUE(game.RunUntil(burst));
    game.world().Module<TouchInput>().Press(SimBot::kAimPoint);
    ASSERT_TRUE(
        game.RunUntil([&] { return SimGame::gm()->gameState != game::GameState::Play; }, 120));
    EXPECT_EQ(SimGame::gm()->gameState, game::GameState::Lose);
    EXPECT_EQ(player->playerState, game::PlayerState::Die);
}

TEST_F(SimLevelTest, HoldingThroughALowCoverAfterASideStageOrABossFightLoses) {
    // Level_2's last stage is a low cover after a stage leaned round from the left: the lean
    // must not stay sideways, or holding there could never be hit.
    {
        SimGame game(1);
        ASSERT_TRUE(game.session->LoadScene("Level_2"));
        auto* player = static_cast<game::PlayerController*>(nullptr);
        ASSERT_TRUE(game.RunUntil([&] {
            player = game.world().FindObjectOfType<game::PlayerController>();
            return SimGame::gm() != nullptr && SimGame::gm()->stage == 2 && player != nullptr &&
                   player->playerState != game::PlayerState::Move;
        }));
        ASSERT_EQ(player->enemyTransform->LeanSide(), game::PlayerAimRotation::Bottom);
        // Enough health to outlast 20 s of fire: only a hit ends the fight.
        player->enemyTransform->SetHealth(1000);
        game.bot.reset();
        game.world().Module<TouchInput>().Press(SimBot::kAimPoint);
        const bool ended = game.RunUntil(
            [&] { return SimGame::gm()->gameState != game::GameState::Play; }, 60 * 20);
        EXPECT_TRUE(ended);
        EXPECT_EQ(SimGame::gm()->gameState, game::GameState::Lose);
    }
    SingleInstances::ResetAll();
    {
        SimGame game(1, BotKind::Hold);
        ASSERT_TRUE(game.session->LoadScene("NewBossLevel1"));
        ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == 1; }));
        EXPECT_EQ(game.recorder->records()[0].result, "lose");
    }
}

TEST_F(SimLevelTest, HoldingFromTheFirstFrameIsShotAtTheFirstStopOfTheWeakestLevelsAtAnySeed) {
    // The first enemies with the least health of the play-through (6, before the first boss):
    // the first attack's bullets reach the held-out head before holding can shoot it dead, at
    // whatever moment the finger's reaction puts the press.
    struct Case {
        const char* scene;
        std::int32_t storedLevel;
    };
    const Case cases[] = {{"LEVEL1", 1}, {"Level_2", 2}, {"Level_3", 3}, {"Level_4", 4}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SingleInstances::ResetAll();
            SimGame game(seed, BotKind::Hold);
            game.store.SetInt(game::keys::Level, c.storedLevel);
            ASSERT_TRUE(game.session->LoadScene(c.scene));
            ASSERT_TRUE(game.RunUntil([&] {
                return SimGame::gm() != nullptr &&
                       SimGame::gm()->gameState != game::GameState::Play;
            }));
            EXPECT_EQ(SimGame::gm()->gameState, game::GameState::Lose)
                << c.scene << " seed " << seed;
            EXPECT_EQ(SimGame::gm()->stage, 0) << c.scene << " seed " << seed;
        }
    }
}

TEST_F(SimLevelTest, TheHumanBotTakesCoverAReactionTimeAfterTheRaisedGunAndReplaysBySeed) {
    // The delays from the current enemy's attack pose showing to the finger lifting, over a
    // level: each a drawn reaction time around the 280 ms median (wall time, 60 frames a
    // second), a lapse at most twice as late plus a little greed.
    auto play = [](std::uint64_t seed, std::vector<double>* delays) {
        SingleInstances::ResetAll();
        SimGame game(seed, std::nullopt);
        BotSettings settings;
        settings.kind = BotKind::Human;
        settings.reactionMs = 280;
        settings.seed = seed;
        game.bot = std::make_unique<SimBot>(settings, game.world(), &game.network);
        EXPECT_TRUE(game.session->StartAt(1));
        double shownAt = -1.0;
        bool wasHeld = false;
        game.RunUntil([&] {
            const double now = static_cast<double>(game.session->framesRun()) / 60.0;
            const auto* player = game.world().FindObjectOfType<game::PlayerController>();
            const game::Opponent* enemy =
                player != nullptr ? player->enemyTransform.get() : nullptr;
            const auto* pose =
                enemy != nullptr ? enemy->gameObject().GetComponent<Animator>() : nullptr;
            const bool shown = pose != nullptr && pose->GetBool("attack");
            const bool held = game.world().Module<TouchInput>().held();
            if (shown && shownAt < 0.0 && held) shownAt = now;
            if (!shown && !held) shownAt = -1.0;
            const bool playing =
                SimGame::gm() != nullptr && SimGame::gm()->gameState == game::GameState::Play;
            if (wasHeld && !held && shownAt >= 0.0 && playing && delays != nullptr) {
                delays->push_back(now - shownAt);
                shownAt = -1.0;
            }
            wasHeld = held;
            return !game.recorder->records().empty();
        });
        return game.recorder->records().empty() ? LevelRecord{} : game.recorder->records()[0];
    };
    std::vector<double> delays;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) play(seed, &delays);
    ASSERT_GE(delays.size(), 8u);
    std::sort(delays.begin(), delays.end());
    EXPECT_NEAR(delays[delays.size() / 2], 0.28, 0.06);
    EXPECT_GT(delays.front(), 0.1);
    EXPECT_LT(delays.back(), 2.0 * 0.28 * 2.0 + 0.1);

    const LevelRecord a = play(2, nullptr);
    const LevelRecord b = play(2, nullptr);
    EXPECT_EQ(ToJsonLine(a), ToJsonLine(b));
}

/// Positions of every object, the healths, the stage and every stored key, folded together.
std::uint64_t StateHash(World& world, const KeyValueStore& store) {
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ULL;
    };
    auto mixFloat = [&mix](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    };
    for (GameObject* o : world.AllObjects()) {
        const Vec3 p = o->transform().position();
        mixFloat(p.x);
        mixFloat(p.y);
        mixFloat(p.z);
        if (auto* e = o->GetComponent<game::Enemy>()) mix(static_cast<std::uint64_t>(e->healt));
        if (auto* b = o->GetComponent<game::BossControllerForSmallScenes>()) {
            mix(static_cast<std::uint64_t>(b->bossHealth));
        }
    }
    if (game::GameManager::instance != nullptr) {
        mix(static_cast<std::uint64_t>(game::GameManager::instance->stage));
    }
    for (const KeyValueStore::Entry& e : store.Entries()) {
        mix(std::hash<std::string>{}(e.key));
        if (const auto* i = std::get_if<std::int32_t>(&e.value))
            mix(static_cast<std::uint64_t>(*i));
    }
    return h;
}

TEST_F(SimLevelTest, AFixedSeedAndBotReplayTheSameState) {
    std::uint64_t hashes[2] = {0, 0};
    for (std::uint64_t& hash : hashes) {
        SingleInstances::ResetAll();
        SimGame game(7);
        game.session->LoadScene(0);
        // Through the loader, the first two levels and into the third.
        for (int i = 0; i < 60 * 70; ++i) game.Frame();
        EXPECT_GE(game.recorder->records().size(), 1u);
        hash = StateHash(game.world(), game.store);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(SimLevelTest, AfterAWonBossTheKeylessLevelComesAndThenTheKeyAgainAndANewOutfitIsDue) {
    // In the first play-through the fourth level brings the boss, and the boss, won by its own
    // death, hands over by build index without a fresh level load to a level that offers no key;
    // the offer must survive it to the level after. Leaving the boss also ends a replay's kept
    // outfit and restarts the count to the next boss.
    SimGame game(1);
    // The loader brings the level manager that outlives the scenes.
    game.session->LoadScene(0);
    ASSERT_TRUE(game.RunUntil([&] { return SimGame::gm() != nullptr; }));
    game.store.SetInt("FirstPlay", 0);
    game.store.SetInt("level", 4);
    game.store.SetInt("BossLevelControl", 4);
    game.store.SetInt("ChestKeys", 0);
    game.store.SetInt("KeySceneControl", 1);
    ASSERT_TRUE(game.session->LoadScene("Level_4"));
    const std::size_t before = game.recorder->records().size();
    ASSERT_TRUE(game.RunUntil([&] { return game.world().activeScene().name == "NewBossLevel1"; }));
    // Played as the replay of a lost fight, in its kept outfit.
    game.store.SetInt("BossLevelSceneStatus", 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.world().activeScene().name == "LEVEL2"; }));
    EXPECT_EQ(game.store.GetInt("BossLevelSceneStatus", -1), 0);
    EXPECT_EQ(game.store.GetInt("BossLevelControl", -1), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == before + 4; }));
    struct Step {
        const char* scene;
        std::int32_t keys;  // held on leaving
    };
    const Step steps[] = {{"Level_4", 1}, {"NewBossLevel1", 1}, {"LEVEL2", 1}, {"Level_6", 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        const LevelRecord& r = game.recorder->records()[before + i];
        EXPECT_EQ(r.scene, steps[i].scene);
        EXPECT_EQ(r.result, "win") << steps[i].scene;
        EXPECT_EQ(r.keys, steps[i].keys) << steps[i].scene;
    }
    EXPECT_EQ(game.store.GetInt("BossLevelControl", -1), 3);
}

TEST_F(SimLevelTest, WinButtonPressedTwiceAdvancesTheLevelOnce) {
    // Ad units from the example configuration, so the simulated network fills them.
    const test::ExampleConfigInstalled exampleConfig;
    SimGame game(1);
    game.session->LoadScene(0);
    ASSERT_TRUE(game.RunUntil([&] { return SimGame::gm() != nullptr; }));
    // An interstitial is due at the first level change, so the win panel stays while it shows.
    game.world().FindObjectOfType<game::AdController>(true)->interstitialTime = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        return SimGame::gm()->gameState == game::GameState::Win &&
               game.world().Find("win bottom") != nullptr;
    }));
    SimBot hand(BotSettings{}, game.world(), &game.network);
    game.bot.reset();
    game.world().Module<TouchInput>().Release();  // the bot may have been holding to shoot
    game.session->StepFrame();
    ASSERT_TRUE(hand.Tap("win bottom"));
    game.session->StepFrame();
    hand.BeforeFrame(0.0);  // lifts the finger: the click
    game.session->StepFrame();
    ASSERT_EQ(game.network.screen().kind, SimulatedAdScreen::Kind::Interstitial);
    EXPECT_EQ(game.store.GetInt("level", 0), 2);
    ASSERT_TRUE(hand.Tap("win bottom"));
    game.session->StepFrame();
    hand.BeforeFrame(0.0);
    game.session->StepFrame();
    EXPECT_EQ(game.store.GetInt("level", 0), 2);
    ASSERT_TRUE(game.RunUntil([&] { return game.world().activeScene().buildIndex != 1; }));
    for (int i = 0; i < 30; ++i) game.Frame();
    EXPECT_EQ(game.world().activeScene().buildIndex, 2);
    EXPECT_EQ(game.store.GetInt("level", 0), 2);
}

TEST_F(SimLevelTest, IdleLevelsEndByTheTimeLimit) {
    SimGame game(1, BotKind::Idle);
    game.recorder = std::make_unique<LevelRecorder>(game.world(), game.store, 20.0);
    game.session->LoadScene(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == 2; }));
    for (const LevelRecord& r : game.recorder->records()) {
        EXPECT_EQ(r.result, "timeout");
        EXPECT_EQ(r.scene, "LEVEL1");
        EXPECT_EQ(r.shots, 0);
        EXPECT_EQ(r.levelAfter, r.levelBefore);
    }
}

TEST_F(SimLevelTest, AClaimingBotGivesUpOnAVideoThatNeverComesAndMovesOn) {
    // With no video to watch, the claim button stays shut; a claiming player waits a while, then
    // takes the plain win instead of standing at the panel until the level times out.
    const test::ExampleConfigInstalled exampleConfig;
    for (SimulatedAdMode mode : {SimulatedAdMode::NoFill, SimulatedAdMode::Fail}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SingleInstances::ResetAll();
        SimGame game(1, std::nullopt);
        SimulatedAdSettings ads;
        ads.mode = mode;
        game.network.SetSettings(ads);
        BotSettings settings;
        settings.claim = true;
        settings.seed = 1;
        game.bot = std::make_unique<SimBot>(settings, game.world(), &game.network);
        game.session->LoadScene(0);
        ASSERT_TRUE(game.RunUntil([&] { return game.recorder->records().size() == 1; }));
        const LevelRecord& r = game.recorder->records()[0];
        EXPECT_EQ(r.result, "win");
        EXPECT_EQ(r.levelAfter, 2);
        EXPECT_LT(r.gameSeconds, 120.0);
    }
}

}  // namespace
}  // namespace hf::app
