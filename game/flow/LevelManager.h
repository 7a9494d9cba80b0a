#pragma once
// Decides which scene comes next and when it loads. One surviving instance: during the first
// play-through the normal levels run in build order with a boss level (from the boss list)
// after every fourth; afterwards runs of four levels start at a random "LEVEL" r and end with
// "NewBossLevel" r. A lost level is replayed. Interstitials, when one is due, hold the change
// back until they close.
//
// Every key the next scene relies on is written before its load is requested, so the order of
// writes and load is the same whether the load is deferred to the end of a frame or immediate.

#include <cstdint>
#include <memory>
#include <string>

#include "game/flow/BossLevelListSO.h"
#include "game/flow/GameTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace hf::game {

class LevelManager : public Behaviour, public SingleInstance<LevelManager> {
public:
    /// Normal levels in the fixed order; the build index of the last one. Set on creation from
    /// the world's progression numbers, as are the two fields below.
    std::int32_t LevelCount = 120;

    /// Build index of the normal level after which the current first-play-through boss level
    /// was entered (memory only; 0 when the boss was entered in an earlier run, and then the
    /// boss's place in the boss list tells).
    std::int32_t level = 0;
    /// Boss list length; also the exclusive upper bound of a random run's number.
    std::int32_t BossLevelCount = 30;
    /// An interstitial before a replay is on screen: its closing reloads the scene.
    bool playerDie = false;
    /// The boss scene list of the first play-through.
    std::unique_ptr<BossLevelListSO> ListOfLevels;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Leave a won level: behind an interstitial when one is shown, else at once.
    void ShowAD();
    /// Advance at once, without an interstitial.
    void NextLevel();
    /// Replay the current scene, behind an interstitial when one is shown.
    void ReloadLevel();
    /// The interstitial that held a change back has closed: finish that change.
    void LoadAdLevel();
    /// Choose and load the next level of a normal or boss handover.
    void LoadLevel();

    /// Opens the level change's store step early, for a panel that advances the level counter
    /// before it asks to leave: the counter then reaches storage with the rest of the change.
    void BeginStep() { OpenStep(); }

    /// Whether a change waits for an interstitial to close.
    bool waitingForInterstitial() const { return waitingForInterstitial_; }

private:
    struct Target {
        int buildIndex = -1;
        std::string name;  // loaded by name when set
    };
    /// The progression step of LoadLevel: writes its keys and returns the scene to load.
    Target ChooseNextLevel();
    /// NextLevel's choice and load, inside the step NextLevel holds open.
    void Advance();
    void Load(const Target& target);
    LevelState LeavingKind() const;
    /// The normal level that follows the first-play-through boss level being left.
    int LevelAfterFirstPlayBoss() const;
    /// A level change is one store batch, from leaving the won level until the next scene has
    /// started (its coins, its progression keys and the next scene's "SaveLevel"), so a kill
    /// at any moment leaves the old step or the new one.
    void OpenStep();
    void CloseStep();
    bool ShowInterstitial();
    void DestroyBanner();

    bool subscribed_ = false;
    bool waitingForInterstitial_ = false;
    bool stepOpen_ = false;
};

}  // namespace hf::game
