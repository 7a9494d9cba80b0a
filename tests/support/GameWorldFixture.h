#pragma once
// The shared fixture of the game's tests: a World with an in-memory save store, the game's scene
// list (the shipped content/scenes.json: loader at 0, normal levels at 1..120 with "LEVEL" r at
// 4r - 3, boss scenes "NewBossLevel0".."NewBossLevel30", daily quests "DailyQuest_Sunday"..), the
// game's scene builder, a fake ad port, and every single-instance slot reset around each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "game/flow/FlowLinks.h"
#include "game/scenes/SceneBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/store/KeyValueStore.h"

namespace hf::test {

/// A map-backed store with the store contract.
class TestStore final : public KeyValueStore {
public:
    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view key, std::int32_t def) const override {
        auto it = values.find(key);
        if (it == values.end()) return def;
        const auto* i = std::get_if<std::int32_t>(&it->second);
        return i != nullptr ? *i : def;
    }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    void SetInt(std::string_view key, std::int32_t v) override {
        values.insert_or_assign(std::string(key), Value(v));
    }
    void SetString(std::string_view key, std::string_view text) override {
        values.insert_or_assign(std::string(key), Value(std::string(text)));
    }
    std::string GetString(std::string_view key) const override {
        auto it = values.find(key);
        if (it == values.end()) return {};
        const auto* s = std::get_if<std::string>(&it->second);
        return s != nullptr ? *s : std::string();
    }
    void DeleteKey(std::string_view key) override {
        auto it = values.find(key);
        if (it != values.end()) values.erase(it);
    }
    void Save() override { ++saves; }
    std::vector<Entry> Entries() const override {
        std::vector<Entry> out;
        for (const auto& [k, v] : values) out.push_back({k, v});
        return out;
    }

    std::map<std::string, Value, std::less<>> values;
    int saves = 0;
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
    void ResetCounters() { interstitialAsks = interstitialsShown = rewardedAsks = bannerDestroys = 0; }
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
