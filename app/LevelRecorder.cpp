/*
 * Builds one LevelRecord per level played, driven by two events and a sample after each frame. A
 * level scene loading opens the record, shots and sampled state changes fill it, and the next
 * scene load or the time limit closes it through Finish. Between levels inLevel_ is false and
 * shots and samples are ignored.
 */
#include "app/LevelRecorder.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/SceneKinds.h"
#include "game/player/PlayerFire.h"
#include "platform/store/KeyValueStore.h"

namespace hf::app {

std::string ToJsonLine(const LevelRecord& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", r.gameSeconds);
    std::string out = "{\"scene\": " + nlohmann::json(r.scene).dump();
    out += ", \"build_index\": " + std::to_string(r.buildIndex);
    out += ", \"kind\": " + nlohmann::json(r.kind).dump();
    out += ", \"result\": \"" + r.result + "\"";
    out += ", \"level_before\": " + std::to_string(r.levelBefore);
    out += ", \"level_after\": " + std::to_string(r.levelAfter);
    out += ", \"coins_before\": " + std::to_string(r.coinsBefore);
    out += ", \"coins_after\": " + std::to_string(r.coinsAfter);
    out += ", \"game_seconds\": " + std::string(seconds);
    out += ", \"shots\": " + std::to_string(r.shots);
    out += ", \"deaths\": " + std::to_string(r.deaths);
    out += ", \"revived\": " + std::string(r.revived ? "true" : "false");
    out += ", \"keys\": " + std::to_string(r.keys) + "}";
    return out;
}

LevelRecorder::LevelRecorder(World& world, KeyValueStore& store, double maxLevelSeconds)
    : world_(&world), store_(&store), maxLevelSeconds_(maxLevelSeconds) {
    world.sceneLoaded.Subscribe(this, [this](const SceneInfo& s) { OnSceneLoaded(s); });
    game::PlayerFire::OnShoot(world).Subscribe(this, [this](GameObject&) {
        if (inLevel_) ++current_.shots;
    });
}

// Both handlers hold `this`, so they must be removed before the recorder goes. The world has to
// outlive it.
LevelRecorder::~LevelRecorder() {
    world_->sceneLoaded.Unsubscribe(this);
    game::PlayerFire::OnShoot(*world_).Unsubscribe(this);
}

void LevelRecorder::OnSceneLoaded(const SceneInfo& scene) {
    // The scene left has paid its coins and stored its level by now: its objects are gone.
    // A level left while still being played (for the daily quest, say) was not lost.
    if (inLevel_) {
        Finish(lastState_ == game::GameState::Win    ? "win"
               : lastState_ == game::GameState::Lose ? "lose"
                                                     : "left");
    }
    if (!game::scenekind::ToLevelState(scene.kind)) return;
    inLevel_ = true;
    current_ = LevelRecord{};
    current_.scene = scene.name;
    current_.buildIndex = scene.buildIndex;
    current_.kind = scene.kind;
    current_.levelBefore = store_->GetInt("level", 0);
    current_.coinsBefore = store_->GetInt("Coin", 0);
    startTime_ = world_->time().time;
    // Without this reset, a level after a lost one would see Lose turn into Play and be marked as
    // revived.
    lastState_ = game::GameState::Play;
}

void LevelRecorder::Finish(const char* result) {
    // Cleared here so that the scene load after a timeout does not close the same level again as
    // "left".
    inLevel_ = false;
    current_.result = result;
    current_.levelAfter = store_->GetInt("level", 0);
    current_.coinsAfter = store_->GetInt("Coin", 0);
    current_.keys = store_->GetInt("ChestKeys", 0);
    current_.gameSeconds = world_->time().time - startTime_;
    records_.push_back(current_);
    ++levelsLeft_;
    if (current_.result == "win") ++wins_;
}

void LevelRecorder::AfterFrame() {
    if (!inLevel_) return;
    if (const game::GameManager* gm = game::GameManager::instance) {
        const game::GameState now = gm->gameState;
        // Counts the change into Lose, not the frames spent there: Play, Lose, Lose, Play, Lose
        // gives 2 deaths and one revival mark.
        if (now == game::GameState::Lose && lastState_ != game::GameState::Lose) ++current_.deaths;
        if (now == game::GameState::Play && lastState_ == game::GameState::Lose) {
            current_.revived = true;
        }
        lastState_ = now;
    }
    if (maxLevelSeconds_ > 0.0 && world_->time().time - startTime_ > maxLevelSeconds_) {
        // Outside a frame the replay loads at once, so the level is closed here first.
        Finish("timeout");
        world_->LoadScene(world_->activeScene().buildIndex);
    }
}

}  // namespace hf::app
