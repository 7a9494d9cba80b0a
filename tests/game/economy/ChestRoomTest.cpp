// The chest room on its real prefab: shuffled chest values, chests paid per key, the two rewarded
// refills and the best-reward chest, the no-thanks timer, leaving once, and the coin display.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/ChestKeyEffectControls.h"
#include "game/economy/ChestRoomManager.h"
#include "game/economy/ChestValue.h"
#include "game/economy/GoldMoveChestRoom.h"
#include "game/economy/KeyLoopController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneKinds.h"
#include "game/player/PlayerController.h"
#include "game/presentation/VibrationControl.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Haptics.h"
#include "platform/services/RandomSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

namespace k = keys;
// One frame at 60 frames a second, so the loops of 60 and 90 steps below cover 1 and 1.5 seconds.
constexpr float kFrame = 1.0f / 60.0f;
// Kept in ascending order because the shuffle test sorts what it finds before comparing. Each
// value divides by five, so the five-step counter moves in whole coins, from 5 a step for 25 up to
// 45 a step for 225.
const std::array<std::int32_t, 9> kValues{25, 50, 75, 100, 125, 150, 175, 200, 225};

/// Crypto bytes from a script (then from a seeded sequence); ranges return `range` when set.
class ScriptedRandom final : public RandomSource {
public:
    // A forced value is returned as it is, without regard to the bounds asked for. Only integer
    // ranges can be forced; float ranges come from the seeded sequence.
    int Range(int a, int b) override { return range >= 0 ? range : seeded.Range(a, b); }
    float Range(float a, float b) override { return seeded.Range(a, b); }
    std::array<std::uint8_t, 4> CryptoBytes4() override {
        // Counted before the script is looked at, so scripted and seeded draws both show up and a
        // test can prove that no draw was made.
        ++cryptoDraws;
        if (bytes.empty()) return seeded.CryptoBytes4();
        auto next = bytes.front();
        bytes.pop_front();
        return next;
    }
    void Seed(std::uint64_t seed) override { seeded.Seed(seed); }

    // The fixed seed makes unscripted draws the same in every run.
    SeededRandom seeded{7};
    std::deque<std::array<std::uint8_t, 4>> bytes;
    // Any negative value means not forced, so 0 can still be forced.
    int range = -1;
    int cryptoDraws = 0;
};

/// A level scene with a game manager and the chest room (hidden until the win).
void BuildChestScene(World& world, const SceneInfo& scene) {
    const auto kind = scenekind::ToLevelState(scene.kind);
    // A scene whose kind maps to no level state stays empty: it gets neither a game manager nor a
    // room.
    if (!kind) return;
    auto& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
    gm.currentLevel = *kind;
    GameObject& canvas = world.CreateObject("Panels");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    BuildChestRoom(world, canvas.transform()).SetActive(false);
}

/// Clicks buttons from inside a frame, as a tap does. The results outlive the finger, which goes
/// with its scene when a tap leaves it.
class Finger final : public Behaviour {
public:
    std::vector<Ref<Button>> taps;
    std::vector<bool>* results = nullptr;
    void Update() override {
        // A missing button gives false instead of being skipped, so results keep one entry per
        // tap, in tap order. The check is made at the moment of each tap, since an earlier tap in
        // the same frame may have changed the scene.
        for (auto& b : taps) results->push_back(b.get() != nullptr && b->Click());
        // The finger can live on in the scene after Tap returns, when results points to a vector
        // that no longer exists. With the list emptied, later frames never touch it.
        taps.clear();
    }
};

// Tests open the room with EnterRoom, act through Tap, OpenAny and Refill, and check the store,
// the scene and the recorders. The random source, haptics and recorded events belong to the
// fixture and outlast a scene load, so a test that enters the room several times must reset
// whatever it counts.
class ChestRoomTest : public test::GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        // This setting is static and survives the world, so it is put to a known value here and
        // again in TearDown, after tests that switch vibration off.
        VibrationControl::VibrationValue = 1;
        world->services().haptics = &haptics;
        world->services().random = &random;
        world->SetSceneBuilder(&BuildChestScene);
        world->CreateObject("LevelManager").AddComponent<LevelManager>();
        store.SetInt(k::FirstPlay, 0);
        store.SetInt(k::BossLevelControl, 1);
        links().attributionSent.Subscribe(this, [this](std::string_view e) {
            // The prefix is exactly 12 characters long. Taking the substring from position 0 is
            // valid for shorter names as well, which then simply do not match.
            if (e.substr(0, 12) == "evtChestKeys") sent.emplace_back(e);
        });
        ads.rewardedReady = true;
    }
    void TearDown() override {
        VibrationControl::VibrationValue = 1;
        // Mirrors the subscription in SetUp, which one test runs again by hand on this same
        // fixture.
        links().attributionSent.Unsubscribe(this);
        GameWorldFixture::TearDown();
    }

    /// Enters a level scene with stored "level" `level` and three keys, wins it and opens the
    /// room.
    ChestRoomManager& EnterRoom(std::string_view scene = "", std::int32_t level = 7) {
        // Level and keys are stored before the load so that the scene starts from them. They are
        // written on every entry, because an earlier visit may have spent the keys or advanced the
        // level.
        store.SetInt(k::Level, level);
        store.SetInt(k::ChestKeys, 3);
        Load(scene.empty() ? std::string_view(levelScene) : scene);
        // Set after the load: leaving the last won scene paid its coins.
        store.SetInt(k::Coin, 1000);
        world->Step(kFrame);
        // The win comes before the room is shown, and it matters later too: a finished video
        // refills the keys only while the state is Win.
        GameManager::instance->gameState = GameState::Win;
        panel()->SetActive(true);
        world->Step(kFrame);
        // The reference belongs to the loaded scene, so it must not be used after the next load.
        return *room();
    }

    GameObject* panel() const {
        // Goes through all objects and compares names, because the panel starts hidden and has to
        // be found in order to be activated.
        for (GameObject* o : world->AllObjects()) {
            if (o->name() == "ChestPanel") return o;
        }
        return nullptr;
    }
    ChestRoomManager* room() const { return world->FindObjectOfType<ChestRoomManager>(true); }
    ChestValue& ChestAt(int i) const {
        return *room()->chest[static_cast<std::size_t>(i)]->gameObject().GetComponent<ChestValue>();
    }
    /// The chest that holds `value` coins this visit.
    int ChestWorth(std::int32_t value) const {
        // The nine values differ, so the first match is the only one.
        for (int i = 0; i < 9; ++i) {
            if (ChestAt(i).value == value) return i;
        }
        // This records a failure without leaving the function, which has to return an index. Chest
        // 0 is a valid one, so the test can run on to its end.
        ADD_FAILURE() << "no chest worth " << value;
        return 0;
    }
    /// Taps the named buttons within one frame; returns which of them took the tap.
    std::vector<bool> Tap(std::initializer_list<std::string_view> names) {
        std::vector<bool> results;
        auto& finger = world->CreateObject("Finger").AddComponent<Finger>();
        finger.results = &results;
        for (std::string_view name : names) {
            GameObject* o = world->Find(name);
            // An unknown name still adds an empty entry, which keeps the results lined up with the
            // names.
            finger.taps.emplace_back(o != nullptr ? o->GetComponent<Button>() : nullptr);
        }
        // A single step delivers all the taps, so they land in the same frame, as the double-tap
        // test needs.
        world->Step(kFrame);
        return results;
    }
    bool Tap(std::string_view name) { return Tap({name}).front(); }
    // The temporary string lives until the whole expression ends, which covers the call. The
    // finger keeps buttons, not names, so nothing refers to the text later.
    bool TapChest(int i) { return Tap(std::string_view("Chest" + std::to_string(i))); }
    void Refill() {
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(Tap("ChestRewardBtn"));
        ads.results.Raise(RewardedAdResult::Finished);
        world->Step(kFrame);
    }
    /// Opens any `n` closed chests; returns the coins they were worth.
    std::int32_t OpenAny(int n) {
        std::int32_t worth = 0;
        for (int opened = 0; opened < n; ++opened) {
            auto open = room()->TappableChests();
            // The list is asked for again on each pass, since opening a chest takes it out.
            // Running out of closed chests ends the loop early, so fewer than `n` may be opened.
            if (open.empty()) break;
            // Adds what the chest holds, not what was paid. The two differ for a best-reward
            // chest, which pays no coins, so callers comparing balances must open that one
            // separately.
            worth += open.front()->gameObject().GetComponent<ChestValue>()->value;
            open.front()->Click();
            world->Step(kFrame);
        }
        return worth;
    }
    bool Showing(std::string_view name) const {
        GameObject* o = world->Find(name);
        return o != nullptr && o->activeInHierarchy();
    }
    std::vector<bool> KeyImagesShowing() const {
        std::vector<bool> out;
        // Reads each image's own flag, so the answer does not depend on whether a parent is
        // hidden.
        for (const auto& key : room()->keys) out.push_back(key->gameObject().activeSelf());
        return out;
    }

    std::string levelScene = test::SceneName(7);
    ScriptedRandom random;
    RecordingHaptics haptics;
    std::vector<std::string> sent;
};

// ---- chest values ---------------------------------------------------------------------------

TEST_F(ChestRoomTest, EveryVisitLaysAPermutationOfTheValuesOnTheChests) {
    EnterRoom();
    for (int visit = 0; visit < 25; ++visit) {
        SCOPED_TRACE(visit);
        if (visit == 24) {
            // Extreme draws, the most negative integer among them, still shuffle.
            for (auto b : {std::array<std::uint8_t, 4>{0, 0, 0, 0x80},
                           {0xFF, 0xFF, 0xFF, 0xFF},
                           {0xFF, 0xFF, 0xFF, 0x7F}}) {
                random.bytes.push_back(b);
            }
        }
        // Hiding and showing the panel is what starts a new visit. No frame runs before the chests
        // are read, so values and labels must be laid out during the activation itself.
        panel()->SetActive(false);
        panel()->SetActive(true);
        std::array<std::int32_t, 9> onChests{};
        for (int i = 0; i < 9; ++i) {
            const ChestValue& c = ChestAt(i);
            onChests[static_cast<std::size_t>(i)] = c.value;
            EXPECT_EQ(c.gameObject().GetComponentInChildren<Text>(true)->text,
                      std::to_string(c.value));
        }
        // Once sorted, the nine values can match the list only if each one appears exactly once.
        std::sort(onChests.begin(), onChests.end());
        EXPECT_EQ(onChests, kValues);
    }
}

TEST_F(ChestRoomTest, DrawsReadFourBytesAsASignedMagnitude) {
    ChestRoomManager& r = EnterRoom();
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        std::int32_t max;
        std::int32_t expected;
    };
    // The expected number is the magnitude of the signed value modulo max. Bytes 1, 1 read as 1 +
    // 256 = 257, and -9 gives 9 % 9 = 0. The most negative value has the magnitude 2147483648,
    // which does not fit in 32 signed bits; modulo 7 it leaves 2.
    const Case cases[] = {
        {{5, 0, 0, 0}, 9, 5},
        {{0x01, 0x01, 0, 0}, 1000, 257},         // little-endian
        {{0xFF, 0xFF, 0xFF, 0xFF}, 9, 1},        // -1
        {{0, 0, 0, 0x80}, 7, 2147483648LL % 7},  // the most negative value
        {{0xF7, 0xFF, 0xFF, 0xFF}, 9, 0},        // -9
    };
    for (const Case& c : cases) {
        random.bytes.push_back(c.bytes);
        EXPECT_EQ(r.RandomNumber(c.max), c.expected);
    }
    const int before = random.cryptoDraws;
    EXPECT_EQ(r.RandomNumber(0), 0);
    EXPECT_EQ(random.cryptoDraws, before) << "an empty range draws nothing";
    // Zero draws leave every entry where it is: the shuffle swaps i with i + draw.
    std::array<std::int32_t, 4> same{1, 2, 3, 4};
    // One zero draw is queued for each of the four entries, so every swap is of an entry with
    // itself.
    for (int i = 0; i < 4; ++i) random.bytes.push_back({0, 0, 0, 0});
    r.RandomNumber(same.data(), same.size());
    EXPECT_EQ(same, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
}

// ---- paying chests --------------------------------------------------------------------------

TEST_F(ChestRoomTest, ThreeChestsPayTheirValuesAndSpendTheKeyImagesInOrder) {
    ChestRoomManager& r = EnterRoom();
    EXPECT_FALSE(Showing("ChestRewardBtn"));
    EXPECT_FALSE(Showing("ChestNoThanks"));
    EXPECT_EQ(KeyImagesShowing(), (std::vector<bool>{true, true, true, false, false, false}));
    // Each opening turns off the image at its own position and turns on the one three places
    // later, so three images stay lit while the lit group moves right. The first chest turns off
    // image 0 and turns on image 3.
    const std::vector<std::vector<bool>> imagesAfter{
        {false, true, true, true, false, false},
        {false, false, true, true, true, false},
        {false, false, false, true, true, true},
    };
    // These add up to 300, which takes the balance from 1000 to the 1300 checked after the loop.
    const std::array<std::int32_t, 3> worth{75, 200, 25};
    for (std::size_t n = 0; n < worth.size(); ++n) {
        SCOPED_TRACE(worth[n]);
        const int i = ChestWorth(worth[n]);
        EXPECT_TRUE(TapChest(i));
        EXPECT_EQ(store.GetInt(k::ChestKeys), 2 - static_cast<int>(n));
        EXPECT_EQ(KeyImagesShowing(), imagesAfter[n]);
        EXPECT_FALSE(TapChest(i)) << "an opened chest takes no more taps";
        EXPECT_TRUE(ChestAt(i).anim->enabled());
    }
    EXPECT_EQ(store.GetInt(k::Coin), 1300);
    EXPECT_EQ(r.TappableChests().size(), 6u);
    EXPECT_FALSE(r.KeysOnScreen());
    EXPECT_TRUE(Showing("ChestRewardBtn"));

    // The two waits bracket a delay of three seconds: after 2.9 the button must still be hidden,
    // and after 3.1 in total it must show.
    StepGameSeconds(2.9);
    EXPECT_FALSE(Showing("ChestNoThanks"));
    StepGameSeconds(0.2);
    ASSERT_TRUE(Showing("ChestNoThanks"));
    const Vec2 at = world->Find("ChestNoThanks")->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, -1.4f, 1e-3f);
    EXPECT_NEAR(at.y, -690.7763f, 1e-3f);

    // With no key left a chest pays nothing and says so.
    LogCapture log;
    // The chest worth 50 was not among the three opened, so its button still accepts the tap even
    // though there is no key to pay with.
    EXPECT_TRUE(TapChest(ChestWorth(50)));
    EXPECT_TRUE(log.Contains("Finish Key!!"));
    EXPECT_EQ(store.GetInt(k::Coin), 1300);
    EXPECT_EQ(store.GetInt(k::ChestKeys), 0);
}

// ---- rewarded refills -----------------------------------------------------------------------

TEST_F(ChestRoomTest, FirstRefillTurnsALaterChestIntoTheBestRewardAndTheSecondPaysCoins) {
    for (int armed : {1, 2}) {
        SCOPED_TRACE(armed);
        // The store carries over from the first pass, where short 7 was given, so it is emptied
        // and the keys that SetUp wrote are put back.
        store.Clear();
        sent.clear();
        store.SetInt(k::FirstPlay, 0);
        store.SetInt(k::BossLevelControl, 1);
        // With short 6 owned the lowest free one is 7, hence the ChestShort7 picture and the flag
        // checked for 7.
        store.SetInt(k::ShortShopBuyId(6), 1);
        store.SetInt(k::ShortShopValue, 2);
        // The forced draw fixes how many coin chests come after the refill before the best reward.
        // With 1, one chest pays and the next gives the short; with 2, two pay first and the short
        // uses the last key.
        random.range = armed;
        ChestRoomManager& r = EnterRoom();
        EXPECT_EQ(r.bestRewardImg->sprite, "ChestShort7");
        OpenAny(3);

        Refill();
        EXPECT_EQ(store.GetInt(k::ChestKeys), 3);
        EXPECT_TRUE(r.KeysOnScreen());
        EXPECT_EQ(KeyImagesShowing(), (std::vector<bool>{true, true, true, false, false, false}));
        EXPECT_FALSE(Showing("ChestRewardBtn"));
        EXPECT_FALSE(Showing("ChestNoThanks"));
        EXPECT_TRUE(GameManager::instance->isRewardedAdWatchedAfterGameEnd);
        EXPECT_EQ(sent, (std::vector<std::string>{"evtChestKeysRewardA"}));

        // The balance is read again here, after the first three chests, and from then on grows
        // only by what OpenAny reports.
        std::int32_t coins = store.GetInt(k::Coin);
        coins += OpenAny(armed);
        EXPECT_EQ(store.GetInt(k::Coin), coins) << "coin chests before the best reward";
        EXPECT_EQ(store.GetInt(k::ShortShopBuyId(7)), 0);
        // Opened by hand instead of through OpenAny, whose return value would add this chest's
        // coins to the expected balance.
        auto next = r.TappableChests().front()->gameObject().GetComponent<ChestValue>();
        next->gameObject().GetComponent<Button>()->Click();
        world->Step(kFrame);
        EXPECT_EQ(store.GetInt(k::Coin), coins) << "the best-reward chest pays no coins";
        EXPECT_EQ(store.GetInt(k::ShortShopBuyId(7)), 1);
        EXPECT_EQ(store.GetInt(k::ShortShopValue), 7);
        EXPECT_EQ(next->img->sprite, "ChestShort7");
        EXPECT_EQ(next->img->transform().localScale(), Vec3(1.7f));
        EXPECT_FALSE(
            next->gameObject().GetComponentInChildren<Text>(true)->gameObject().activeSelf());
        EXPECT_EQ(store.GetInt(k::ShortShopBuyId(8)), 0) << "one short per visit";

        coins += OpenAny(2 - armed);  // the first refill's remaining keys
        EXPECT_EQ(store.GetInt(k::ChestKeys), 0);
        Refill();
        EXPECT_EQ(sent.back(), "evtChestKeysRewardB");
        // Either outcome passes: the button cannot be found, or it is there but takes no press.
        EXPECT_FALSE(world->Find("ChestRewardBtn") != nullptr &&
                     world->Find("ChestRewardBtn")->GetComponent<Button>()->interactable);
        coins += OpenAny(3);
        EXPECT_EQ(store.GetInt(k::Coin), coins) << "after the second refill every chest pays";
        EXPECT_EQ(r.TappableChests().size(), 0u) << "nine chests, nine keys";
        EXPECT_TRUE(Showing("ChestRewardBtn"));
        EXPECT_FALSE(Tap("ChestRewardBtn")) << "no third refill";
    }
}

TEST_F(ChestRoomTest, DamagedOwnershipFlagsPickTheBestRewardFromTheShortsLeft) {
    // Any stored non-zero flag reads as owned, whatever a damaged save wrote there; the offer and
    // the gift are always the lowest short still free, with its own picture.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::int32_t>> flags;  // short, stored flag
        std::int32_t given;                               // -1: every short owned
    };
    // Shorts 6 to 11 are the candidates. With 6 and 8 flagged the gap at 7 is chosen, and with 6
    // and 7 flagged by 2 and -1 it is 8, so the sign and size of a flag do not matter.
    const Case cases[] = {
        {"clean", {}, 6},
        {"odd flags", {{6, 2}, {7, -1}}, 8},
        {"extremes", {{6, std::numeric_limits<std::int32_t>::min()}, {8, 9}}, 7},
        {"last one free",
         {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, std::numeric_limits<std::int32_t>::max()}},
         11},
        {"all owned", {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 5}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // The store is cleared between TearDown and SetUp because SetUp writes keys the room scene
        // relies on; clearing afterwards would erase them.
        store.Clear();
        SetUp();
        for (const auto& [shortId, flag] : c.flags) store.SetInt(k::ShortShopBuyId(shortId), flag);
        // 99 is outside the range of shorts used here, so finding it unchanged shows that nothing
        // was put on.
        store.SetInt(k::ShortShopValue, 99);
        random.range = 1;
        std::vector<ChestOpening> openings;
        ChestRoomManager& r = EnterRoom();
        ChestRoomManager::OnChestOpened(*world).Subscribe(
            this, [&openings](const ChestOpening& o) { openings.push_back(o); });
        const std::string picture = "ChestShort" + std::to_string(c.given);
        if (c.given >= 0) {
            EXPECT_EQ(r.bestRewardImg->sprite, picture);
        }
        OpenAny(3);
        Refill();
        OpenAny(2);  // one coin chest, then the best-reward chest
        // The callback holds a reference to this pass's local vector, so it must be removed before
        // the vector goes. It is done ahead of the assertion below, which could leave the test
        // early.
        ChestRoomManager::OnChestOpened(*world).Unsubscribe(this);
        ASSERT_EQ(openings.size(), 5u);
        EXPECT_EQ(openings.back().coinsPaid, 0);
        // When every short is owned the chest still counts as the best-reward one: it pays 0 coins
        // and reports -1 as the short given.
        EXPECT_EQ(openings.back().shortGiven, c.given);
        if (c.given >= 0) {
            EXPECT_EQ(store.GetInt(k::ShortShopBuyId(c.given)), 1);
            EXPECT_EQ(store.GetInt(k::ShortShopValue), c.given);
            EXPECT_EQ(r.bestRewardImg->sprite, picture);
        } else {
            EXPECT_EQ(store.GetInt(k::ShortShopValue), 99) << "nothing given, nothing worn";
        }
    }
}

TEST_F(ChestRoomTest, RefillsOnlyForItsOwnGrantedVideoAndOncePerPress) {
    struct Case {
        const char* what;
        RewardedAdResult result;
        GameState state;
        RewardController pending;
        int grants;  // results raised for one press
    };
    // Rows two to five each change one condition of the granted row. The last row keeps all three
    // but raises the result twice for a single press.
    const Case cases[] = {
        {"granted", RewardedAdResult::Finished, GameState::Win, RewardController::ChestRoom, 1},
        {"skipped", RewardedAdResult::Skipped, GameState::Win, RewardController::ChestRoom, 1},
        {"failed", RewardedAdResult::Failed, GameState::Win, RewardController::ChestRoom, 1},
        {"not won", RewardedAdResult::Finished, GameState::Play, RewardController::ChestRoom, 1},
        {"another reward", RewardedAdResult::Finished, GameState::Win, RewardController::Claim, 1},
        {"granted twice", RewardedAdResult::Finished, GameState::Win, RewardController::ChestRoom,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        ChestRoomManager& r = EnterRoom();
        OpenAny(3);
        ASSERT_TRUE(Tap("ChestRewardBtn"));
        // Set after the press, so the row's values are the ones in force when the result arrives.
        GameManager::instance->gameState = c.state;
        GameManager::instance->rewardController = c.pending;
        for (int g = 0; g < c.grants; ++g) ads.results.Raise(c.result);
        const bool pays = c.result == RewardedAdResult::Finished && c.state == GameState::Win &&
                          c.pending == RewardController::ChestRoom;
        // The check follows the result without a frame in between. For the doubled result it
        // expects 3 keys, one counted refill and one event, so the second result must change
        // nothing.
        EXPECT_EQ(store.GetInt(k::ChestKeys), pays ? 3 : 0);
        EXPECT_EQ(r.rewardClickCount, pays ? 1 : 0);
        EXPECT_EQ(sent.size(), pays ? 1u : 0u);
    }
}

TEST_F(ChestRoomTest, NoThanksComesBackWhenTheRefillVideoDoesNotPay) {
    EnterRoom();
    OpenAny(3);
    StepGameSeconds(3.1);
    ASSERT_TRUE(Showing("ChestNoThanks"));
    ads.rewardedReady = false;  // no video to show
    // The second press shows that the button returns after every unpaid press, and not just after
    // the first: each press hides it and the wait starts over.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Tap("ChestRewardBtn"));
        EXPECT_FALSE(Showing("ChestNoThanks"));
        StepGameSeconds(3.1);
        EXPECT_TRUE(Showing("ChestNoThanks")) << "the room keeps a way out";
    }
    EXPECT_TRUE(world->Find("ChestRewardBtn")->GetComponent<Button>()->interactable)
        << "presses that showed no video cost no refill";

    // A granted refill inside the wait keeps the button away from three fresh keys.
    ads.rewardedReady = true;
    ASSERT_TRUE(Tap("ChestRewardBtn"));
    ads.results.Raise(RewardedAdResult::Finished);
    // Longer than two full waits of three seconds, so a timer left running from the press would
    // have shown the button by now.
    StepGameSeconds(6.5);
    EXPECT_FALSE(Showing("ChestNoThanks"));
    EXPECT_EQ(store.GetInt(k::ChestKeys), 3);
}

// ---- leaving --------------------------------------------------------------------------------

TEST_F(ChestRoomTest, NoThanksLeavesOnceAndAdvancesTheLevelOnlyOutsideDailyQuests) {
    struct Case {
        const char* what;
        std::string scene;
        std::int32_t levelAfter;
        int saves;
    };
    // Leaving a normal level moves 7 to 8 with one save. The daily quest leaves its scene as well,
    // but keeps level 7 and saves nothing.
    const Case cases[] = {
        {"normal level", test::SceneName(7), 8, 1},
        {"daily quest", "DailyQuest_Monday", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRoom(c.scene, 7);
        OpenAny(3);
        StepGameSeconds(3.1);
        // Reset right before the taps, so saves made while entering the room or opening chests do
        // not count.
        store.saves = 0;
        Tap({"ChestNoThanks", "ChestNoThanks"});  // a double tap lands in one frame
        EXPECT_EQ(store.GetInt(k::Level), c.levelAfter);
        EXPECT_EQ(store.saves, c.saves);
        EXPECT_NE(active().name, c.scene) << "the room moves on";
    }
}

// ---- coin display ---------------------------------------------------------------------------

TEST_F(ChestRoomTest, EachOpeningCountsItsValueUpInFiveStepsWithConfetti) {
    for (int vibration : {1, 0}) {
        SCOPED_TRACE(vibration);
        VibrationControl::VibrationValue = vibration;
        haptics.pulses = 0;
        EnterRoom();
        auto* gold = world->FindObjectOfType<GoldMoveChestRoom>();
        ASSERT_NE(gold, nullptr);
        Text* counter = gold->ChestText.get();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->text, "1000");
        TapChest(ChestWorth(125));
        std::vector<std::string> shown;
        for (int f = 0; f < 60; ++f) {
            // The starting text of 1000 is not recorded. After that a text is added only when it
            // differs from the last one, so a value that stays up for several frames is listed
            // once.
            const bool fresh =
                shown.empty() ? counter->text != "1000" : shown.back() != counter->text;
            if (fresh) shown.push_back(counter->text);
            world->Step(kFrame);
        }
        // 125 coins in five steps are 25 a step, from 1025 to 1125, with one haptic pulse for each
        // step when vibration is on.
        EXPECT_EQ(shown, (std::vector<std::string>{"1025", "1050", "1075", "1100", "1125"}));
        EXPECT_EQ(haptics.pulses, vibration ? 5 : 0);
        EXPECT_FALSE(room()->GoldCheck);
        EXPECT_FALSE(Showing("CoinParticle"));
        EXPECT_NE(world->Find("ChestConfetti"), nullptr);
        // The tap's own frame and the 60 frames above make just over one second, when the confetti
        // is still there. One more second takes it past two.
        StepGameSeconds(1.0);
        EXPECT_EQ(world->Find("ChestConfetti"), nullptr) << "confetti lasts 2 s";
    }
}

}  // namespace
}  // namespace hf::game

namespace hf::game {
namespace {

// The shipped level scene: the room is built, hidden once play starts, and the level offers the
// spinning key on the first press; the key bar shows the keys already held.
class ChestRoomSceneTest : public test::GameWorldFixture {
protected:
    /// Loads level 7's scene holding `chestKeys` keys and `coins` coins, and plays its first
    /// frames.
    void EnterLevel(std::int32_t chestKeys, std::int32_t coins) {
        // All four entries are stored before the load, so the level is built from them.
        store.SetInt(keys::Level, 7);
        store.SetInt(keys::ChestKeys, chestKeys);
        store.SetInt(keys::KeySceneControl, 1);
        store.SetInt(keys::Coin, coins);
        Load(test::SceneName(7));
        StepGameSeconds(0.1);
    }
    /// Wins the level as its last enemy's death does.
    void Win() {
        auto* player = world->FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        player->WinPanel();
        world->Step(kFrame);
    }
    ChestRoomManager* room() const { return world->FindObjectOfType<ChestRoomManager>(true); }
    // Accepts null, since a lookup by tag may find no object.
    bool Showing(const GameObject* o) const { return o != nullptr && o->activeInHierarchy(); }
};

TEST_F(ChestRoomSceneTest, KeyLevelBuildsTheHiddenRoomTheKeyBarAndTheSpinningKey) {
    const std::string scene = test::SceneName(7);
    // The test rests on level 7's scene having an underscore in its name. Checking this first
    // makes a changed level order fail here, and not as a missing key further down.
    ASSERT_NE(scene.find('_'), std::string::npos) << scene << " offers a key";
    store.SetInt(keys::Level, 7);
    store.SetInt(keys::ChestKeys, 2);
    store.SetInt(keys::KeySceneControl, 1);
    Load(scene);
    StepGameSeconds(0.1);
    ChestRoomManager* room = world->FindObjectOfType<ChestRoomManager>(true);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->gameObject().activeInHierarchy());
    EXPECT_EQ(room->chest.size(), 9u);
    auto* bar = world->FindObjectOfType<ChestKeyEffectControls>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->keyCount, 2);

    ASSERT_NE(GameManager::instance, nullptr);
    // Closing the left button starts play, which is when the level places its key. The short wait
    // lets the object appear.
    GameManager::instance->CloseLeftBtn();
    StepGameSeconds(0.1);
    EXPECT_NE(world->FindObjectOfType<KeyLoopController>(), nullptr);
}

TEST_F(ChestRoomSceneTest, TheCoinCounterCountsOnFromTheBalanceWhenTheRoomOpens) {
    EnterLevel(3, 1000);
    // Spent in the shop after the level was built.
    keys::AddCoin(store, -300);
    Win();
    ASSERT_TRUE(Showing(&room()->gameObject()));
    auto* gold = world->FindObjectOfType<GoldMoveChestRoom>();
    ASSERT_NE(gold, nullptr);
    Text* counter = gold->ChestText.get();
    ASSERT_NE(counter, nullptr);
    // 1000 less the 300 spent is 700, so the counter must take the balance when the room opens and
    // not when the level was built.
    EXPECT_EQ(counter->text, "700");

    ChestValue* chest = nullptr;
    for (const auto& c : room()->chest) {
        auto* value = c->gameObject().GetComponent<ChestValue>();
        if (value->value == 200) chest = value;
    }
    ASSERT_NE(chest, nullptr);
    room()->OpenChest(*chest);
    // The list begins with the text already on display, so 700 is part of the expected sequence.
    // The chest's 200 coins then arrive as five steps of 40.
    std::vector<std::string> shown{counter->text};
    for (int f = 0; f < 90; ++f) {
        world->Step(kFrame);
        if (shown.back() != counter->text) shown.push_back(counter->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"700", "740", "780", "820", "860", "900"}));
    EXPECT_EQ(keys::GetCoin(store), 900);
}

TEST_F(ChestRoomSceneTest, TamperedKeyCountsReadClampedWhereverKeysDecide) {
    struct Case {
        const char* name;
        std::int32_t stored;
        bool keyOffered;  // the level places its key when play starts
        bool chestRoom;   // winning opens the chest room, not the win panel
        bool warns;
    };
    // Counts are read as if held within 0 to 3: -1 acts like 0, and 4 acts like 3. Below three the
    // level offers its key and a win shows the win panel; at three there is no key and the win
    // opens the room. Only values outside the range warn, so 3 and 4 differ in nothing but the
    // warning.
    const Case cases[] = {
        {"none", 0, true, false, false},
        {"two", 2, true, false, false},
        {"three", 3, false, true, false},
        {"negative", -1, true, false, true},
        {"most negative", std::numeric_limits<std::int32_t>::min(), true, false, true},
        {"just past three", 4, false, true, true},
        {"huge", std::numeric_limits<std::int32_t>::max(), false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a new world. The log capture starts before the level loads, so a warning
        // raised during loading is counted.
        TearDown();
        SetUp();
        LogCapture log;
        EnterLevel(c.stored, 1000);
        ASSERT_NE(GameManager::instance, nullptr);
        GameManager::instance->CloseLeftBtn();
        StepGameSeconds(0.1);
        EXPECT_EQ(world->FindObjectOfType<KeyLoopController>() != nullptr, c.keyOffered);

        Win();
        EXPECT_EQ(Showing(&room()->gameObject()), c.chestRoom);
        EXPECT_EQ(Showing(world->FindWithTag("WinPanel")), !c.chestRoom);
        if (c.chestRoom) {
            // The room spends the three keys it was opened with.
            auto open = room()->TappableChests();
            // Taking the front of an empty list is undefined, so the test stops here if no chest
            // can be tapped.
            ASSERT_FALSE(open.empty());
            open.front()->Click();
            world->Step(kFrame);
            // The stored count becomes 2 for 3, for 4 and for the largest integer alike, so
            // spending starts from the clamped count and not from the stored one.
            EXPECT_EQ(store.GetInt(keys::ChestKeys), 2);
        }
        // One warning is expected for the whole run, although the count matters both when play
        // starts and when the level is won.
        EXPECT_EQ(log.Count("outside 0..3"), c.warns ? 1 : 0);
    }
}

}  // namespace
}  // namespace hf::game
