#pragma once
// The hub of one level scene (normal, boss or daily quest): the level's state, the stage count
// that decides the win, the pending reward of the next rewarded video, the menu permission
// flags and the payments of a won level. Created and destroyed with its scene; others reach it
// through `instance` (a newer manager replaces an older one).

#include <cstdint>
#include <vector>

#include "game/flow/GameTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace hf {
class GameObject;
}

namespace hf::game {

class InstantiateKey;
class RewardedShop;

class GameManager : public Behaviour, public SingleInstance<GameManager> {
public:
    /// Game seconds per wall second while a level runs: every game-time figure a player feels
    /// (a bullet's flight, an attack window) is this much shorter on the clock on the wall.
    static constexpr float kTimeScale = 1.25f;
    /// The four side buttons of the home screen, each carrying a ShopBtnAnimation.
    std::vector<GameObject*> leftButtons;
    GameObject* settingBtn = nullptr;  ///< tagged "Setting", found at start
    GameObject* keys = nullptr;        ///< tagged "Keys2", hidden at start, shown when play begins
    InstantiateKey* InsKey = nullptr;  ///< the scene's key spawner, found at start
    std::int32_t stage = 0;
    std::int32_t finalStage = 3;
    bool closeOneButton = true;
    std::int32_t secondControl = 1;
    bool getCoinControl = false;  ///< the triple claim has paid; nothing is paid on leaving
    bool coinControl = false;  ///< set by the boss award panel; the triple claim then pays nothing
    Callbacks<> OnClaimCoin;
    Callbacks<bool> OnBannerShow;
    BulletSelectType bulletType = BulletSelectType::DefaultBullet;
    LevelState currentLevel = LevelState::NormalLevel;
    GameState gameState = GameState::Play;
    AttackPermission attackPermission = AttackPermission::Close;
    LeftSidePanel leftSidePanel = LeftSidePanel::None;
    RewardController rewardController = RewardController::None;
    RewardedShop* shop = nullptr;       ///< looked up at start and again when a reward needs it
    GameObject* shieldBar = nullptr;    ///< tagged "Shieldbar", found at start
    std::int32_t currentLevelCoin = 0;  ///< stored "level" when the scene started
    bool isRewardedAdWatchedAfterGameEnd = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One enemy killed: advances `stage`; the last stage wins the level.
    void UpgradeStage();
    /// The milestone attribution event of the stored "level", if it has one.
    void AttributionControlLevelEvent();
    /// Play has begun: slides the side menu away and places the level's key (first call only).
    void CloseLeftBtn();
    /// Asks for a rewarded video; the caller has set `rewardController` first.
    void RequestRewarded();
    /// The ad controller's result fan-out: pays the rewards that belong to the manager.
    void Claim(RewardedAdResult result);

private:
    RewardedShop* FindShop();
    bool subscribed_ = false;
    bool paidOnLeave_ = false;
};

}  // namespace hf::game
