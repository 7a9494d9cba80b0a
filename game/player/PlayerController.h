#pragma once
// The character's controller: hold to lean out and shoot, release to take cover. Keeps the
// player's state, picks the side to lean from the current enemy, runs the shield gauge (fever
// raises an umbrella), handles death, the second chance bought with a rewarded video, the win
// presentation and the shop view toggle.
//
// The player can be killed only while `canDie` (finger down) and no umbrella is up.

#include <cstdint>
#include <vector>

#include "game/flow/GameTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
class Image;
}  // namespace hf

namespace hf::game {

class DailyChallangeManager;
class GameManager;
class Opponent;
class PlayerFire;
class PlayerMovement;
class ShopManager;

class PlayerController : public Behaviour {
public:
    // ---- Shield gauge, per physics step ---------------------------------------------------------
    /// The fill at which fever starts.
    static constexpr float kFeverThreshold = 0.99f;
    /// Added per step while the finger is down (before the drain).
    static constexpr float kCharge = 0.00923f;
    /// Taken per step out of fever, finger down or not.
    static constexpr float kDrain = 0.0026f;
    /// Taken per step during fever.
    static constexpr float kFeverDrain = 0.0035f;
    /// The boss win presentation waits this long (game seconds).
    static constexpr float kBossWinDelay = 2.0f;
    /// The shop's closing sequence waits this long.
    static constexpr float kShopCloseDelay = 0.7f;
    static constexpr float kBrokenVestSeconds = 0.75f;
    static constexpr float kVestTweenSeconds = 0.3f;

    std::int32_t DanceShopValue = 0;
    /// The shop of the scene; stays empty while the level has no shop.
    Ref<ShopManager> ShopManagerScript;
    Ref<Transform> ShopCanvas;
    Ref<Transform> ShopButton;
    Ref<Transform> GameArmorsObj;
    Ref<Transform> ShopArmorsObj;
    PlayerMovement* playerMovement = nullptr;
    PlayerFire* playerFire = nullptr;
    PlayerState playerState = PlayerState::None;
    bool startAttackControl = false;
    /// Exposure delay; starts at 0 and is never reset, so holding exposes at once.
    float dieTime = 0.0f;
    /// The current stage's opponent.
    Ref<Opponent> enemyTransform;
    /// The boss of a boss level; empty elsewhere.
    Ref<Opponent> boss;
    /// The current opponent (or the boss) stands with its gun raised, as the screen shows it:
    /// its animator's attack parameter, what a player reacts to.
    bool OpponentAims() const;
    Animator* anim = nullptr;
    Ref<Transform> diePanel;
    Ref<Transform> winPanel;
    Ref<Transform> secondPanel;
    Ref<Transform> coinManager;
    Ref<Transform> Confetti;
    /// Entry 0 covers the left side, entry 1 the right side.
    std::vector<Ref<Transform>> Umbrellas;
    Ref<Transform> Game_Canvas;
    Ref<Transform> chestPanel;
    Ref<Transform> tapToShoot_Text;
    Ref<Transform> tapToShoot_Text2;
    Ref<Transform> shieldBarObj;
    /// The gauge image; its fill amount is the gauge value.
    Ref<Image> progressImg;
    Ref<Transform> frame;
    Ref<Transform> FeverText;
    bool canDie = false;
    bool getkeyUp = false;
    bool rightSide = false;
    bool leftSide = false;
    bool leanDown = false;
    bool closeFinalObjectControl = true;
    /// The current enemy died while the player lay dead: walk on at the revival.
    bool dieControl = false;
    bool isShopping = false;
    Ref<Animator> shopAnim;
    /// Fever: the umbrella shield is up.
    bool shieldControl = false;
    /// The gauge charges (the finger is down).
    bool controlProgress = false;
    Ref<Transform> vest;
    /// Template of the broken-vest effect.
    Prefab brokenVest;
    Ref<Transform> vestParent;
    std::int32_t armorHitCount = 0;
    Ref<Transform> armorVestObject;
    bool isPlayerDiedInThisLevel = false;
    bool isArmorUsedInThisLevel = false;
    bool countDownFever = false;
    /// The daily-challenge tracker; stays empty while the game has none.
    Ref<DailyChallangeManager> challangeManager;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(GameObject& other) override;

    /// Picks the current stage's enemy; runs the win presentation first when the level is won.
    void UpdateEnemy();
    /// Walks on along the path unless dead.
    void UpdatePosition();
    /// The win presentation (the boss variant waits kBossWinDelay first).
    void WinPanel();
    /// Death; ignored when already dead.
    void DiePlayer();
    /// The ad controller's result fan-out: revives on a Finished video paying for Respawn.
    void SecondChange(RewardedAdResult result);
    void RespawnPlayer();
    /// Toggles the shop view.
    void OpenStore();
    void UseArmorVest();
    void BreakShield();
    void OpenProgress() { controlProgress = true; }
    void CloseProgress() { controlProgress = false; }
    /// "ArmorsShopValue" below 2 gives 0, otherwise that value minus 1.
    std::int32_t SetArmorHitCount() const;
    /// The level is won, or its boss is dead and the win is still to be declared: the gauge
    /// stops and no bullet still in flight can kill.
    bool FightWon() const;

private:
    GameManager* Manager() const;
    bool IsBossLevel() const;
    bool InFever() const { return shieldControl; }
    void ShowUmbrella(std::size_t show, std::size_t hide);
    void HideLevelBarAndGauge();
    void WinDisplay();
    void ShieldStep();
    void ShopClosingStep();
    void OnBossDie();
    /// The scene object named "LevelBar", hidden at death and shown again at revival.
    Ref<Transform> levelBarObj_;
    // The store's revision when "FirstGame" was last seen set, so holding reads it only after
    // a write.
    std::uint64_t firstGameSeen_ = 0;
    bool subscribedAds_ = false;
    bool warnedNoGauge_ = false;
    bool subscribedBoss_ = false;
};

}  // namespace hf::game
