#pragma once
// The shared fixture of the game's tests: a World with an in-memory save store, the game's scene
// list (the shipped content/scenes.json: loader at 0, normal levels at 1..120 with "LEVEL" r at
// 4r - 3, boss scenes "NewBossLevel0".."NewBossLevel30", daily quests "DailyQuest_Sunday"..), the
// game's scene builder, a fake ad port, and every single-instance slot reset around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/FlowLinks.h"
#include "game/scenes/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"

namespace hf::test {

/// The in-memory store, counting explicit saves (tests check when the game forces one).
class TestStore final : public MemoryStore {
public:
    void Save() override { ++saves; }
    /// Forgets every value, as on a fresh install.
    void Clear() {
        for (const Entry& entry : Entries()) DeleteKey(entry.key);
    }

    void SetInt(std::string_view key, std::int32_t value) override {
        MemoryStore::SetInt(key, value);
        Stored();
    }
    void SetString(std::string_view key, std::string_view text) override {
        MemoryStore::SetString(key, text);
        Stored();
    }
    void DeleteKey(std::string_view key) override {
        MemoryStore::DeleteKey(key);
        Stored();
    }

    int saves = 0;
    /// While set, every state that reaches storage as a durable store's would (each write
    /// outside a batch, each batch when it commits): what a kill at that moment leaves.
    std::vector<std::vector<Entry>>* durableStates = nullptr;

protected:
    void WriteBatch() override {
        if (durableStates != nullptr) durableStates->push_back(Entries());
    }

private:
    void Stored() {
        if (durableStates != nullptr && !inBatch()) durableStates->push_back(Entries());
    }
};

/// An ad controller stand-in: shows what it is told it has, records what it was asked.
class FakeAds final : public game::AdPort {
public:
    bool ShowInterstitialVideo() override {
        ++interstitialAsks;
        if (!interstitialReady) return false;
        ++interstitialsShown;
        return true;
    }
    bool ShowRewardedVideo() override {
        ++rewardedAsks;
        return rewardedReady;
    }
    void DestroyBanner() override { ++bannerDestroys; }
    /// Clears the counters; subscriptions stay.
    void ResetCounters() {
        interstitialAsks = interstitialsShown = rewardedAsks = bannerDestroys = 0;
    }
    Callbacks<game::RewardedAdResult>& RewardedResults() override { return results; }
    Callbacks<>& InterstitialClosed() override { return closed; }

    bool interstitialReady = false;
    bool rewardedReady = false;
    int interstitialAsks = 0;
    int interstitialsShown = 0;
    int rewardedAsks = 0;
    int bannerDestroys = 0;
    Callbacks<game::RewardedAdResult> results;
    Callbacks<> closed;
};

SceneList GameSceneList();
/// The name of the scene at a build index of the shipped list.
std::string SceneName(int buildIndex);

class GameWorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Advances whole frames of 1/60 wall second until `gameSeconds` of game time have passed.
    void StepGameSeconds(double gameSeconds);
    /// Destroys every object, as the world's end does, and expects the world's game events to
    /// have no handler left: each behaviour that subscribes when enabled must unsubscribe when
    /// disabled. The test's own subscriptions must be gone by then.
    void ExpectGameEventsReleased();
    /// Loads a scene now (outside a frame the load is immediate).
    void Load(int buildIndex) { world->LoadScene(buildIndex); }
    void Load(std::string_view name) { world->LoadScene(name); }
    const SceneInfo& active() const { return world->activeScene(); }
    game::FlowLinks& links() { return game::FlowLinks::Of(*world); }

    TestStore store;
    FakeAds ads;
    std::unique_ptr<World> world;
};

}  // namespace hf::test
