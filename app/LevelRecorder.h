#pragma once
// Watches a headless run and writes down every level as it is left: which scene, how it ended,
// the stored level and coins before and after, game seconds, shots, deaths and revivals. A level
// still running after the time limit is ended as a timeout by replaying its scene.

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/GameTypes.h"
#include "platform/engine/World.h"

namespace hf {
class KeyValueStore;
}

namespace hf::app {

struct LevelRecord {
    std::string scene;
    int buildIndex = -1;
    std::string kind;
    /// "win", "lose", "timeout", or "left" (another scene loaded while it was being played).
    std::string result;
    std::int32_t levelBefore = 0;
    std::int32_t levelAfter = 0;
    std::int32_t coinsBefore = 0;
    std::int32_t coinsAfter = 0;
    double gameSeconds = 0.0;
    int shots = 0;
    int deaths = 0;
    bool revived = false;
    /// Stored "ChestKeys" when the level was left.
    std::int32_t keys = 0;
};

/// One JSON object on one line, keys in a fixed order.
std::string ToJsonLine(const LevelRecord& record);

class LevelRecorder {
public:
    /// `maxLevelSeconds` <= 0: no time limit.
    LevelRecorder(World& world, KeyValueStore& store, double maxLevelSeconds);
    ~LevelRecorder();
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    /// Call after every frame: samples the level's state and applies the time limit.
    void AfterFrame();

    /// Levels left since the last ForgetRecords, oldest first.
    const std::vector<LevelRecord>& records() const { return records_; }
    /// Drops the records read so far, so a run of any length holds only the ones not yet read;
    /// the counts below go on.
    void ForgetRecords() { records_.clear(); }
    /// Levels left so far, and those of them won, forgotten records included.
    std::size_t levelsLeft() const { return levelsLeft_; }
    int wins() const { return wins_; }

private:
    void OnSceneLoaded(const SceneInfo& scene);
    void Finish(const char* result);

    World* world_;
    KeyValueStore* store_;
    double maxLevelSeconds_;
    bool inLevel_ = false;
    LevelRecord current_;
    double startTime_ = 0.0;
    game::GameState lastState_ = game::GameState::Play;
    std::vector<LevelRecord> records_;
    std::size_t levelsLeft_ = 0;
    int wins_ = 0;
};

}  // namespace hf::app
