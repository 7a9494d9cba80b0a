/*
 * Turns the held fire press into the character's lean, the shield gauge and the exposure to death,
 * and switches the level's panels on a win, a death, a revival or a shop visit. Start gathers the
 * scene objects into references that may stay empty, and the helpers skip empty ones. Update reads
 * input and poses each frame, while FixedUpdate moves the gauge in physics steps. Other code
 * reports events through methods such as UpdateEnemy, DiePlayer and OpenStore; these share
 * playerState, the game manager's state and the shop flag, which the per-frame code then obeys.
 */
#include "game/player/PlayerController.h"

#include "game/economy/ShopManager.h"
#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelBar.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/StoredRange.h"
#include "game/flow/Tags.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Opponent.h"
#include "game/player/FirePress.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/VibrationControl.h"
#include "game/services/AdController.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Vibrator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiModule.h"

namespace hf::game {

namespace {

// Returns an empty reference when the scene has no object with the tag. Show and Showing accept
// that, so a level may lack a panel without extra checks at the callers.
Ref<Transform> FindTagged(World& world, Tag tag) {
    GameObject* o = world.FindWithTag(tag);
    return o != nullptr ? Ref<Transform>(&o->transform()) : Ref<Transform>();
}

void Show(const Ref<Transform>& object, bool show) {
    if (Transform* t = object.get()) t->gameObject().SetActive(show);
}

bool Showing(const Ref<Transform>& object) {
    Transform* t = object.get();
    // Asks about the whole hierarchy: a panel that is switched on under a hidden parent counts as
    // not showing.
    return t != nullptr && t->gameObject().activeInHierarchy();
}

void LoadBannerAtBottom() {
    if (AdController* ads = AdController::instance) ads->LoadBanner(BannerPosition::BOTTOM);
}

}  // namespace

// ---- Start-up --------------------------------------------------------------------------------

void PlayerController::Start() {
    KeyValueStore& store = StoreOf(world());
    const std::int32_t armorsValue = store.GetInt(keys::ArmorsShopValue);
    if (Transform* parent = vestParent.get()) {
        // The stored value is used as a child index, so it must lie within the models present:
        // with five children, 0 to 4 are accepted and 5 leaves the vest as it was.
        if (armorsValue >= 0 && armorsValue < parent->childCount()) {
            vest = parent->GetChild(armorsValue);
        } else {
            Log::Warning("PlayerController: stored ArmorsShopValue ", armorsValue,
                         " has no vest model; no vest shown");
        }
    }

    ShopCanvas = FindTagged(world(), tags::ShopCanvas);
    GameArmorsObj = FindTagged(world(), tags::GameArmors);
    ShopArmorsObj = FindTagged(world(), tags::ShopArmors);
    ShopButton = FindTagged(world(), tags::ShopButton);
    if (Transform* canvas = ShopCanvas.get()) {
        ShopManagerScript = canvas->gameObject().GetComponent<ShopManager>();
    }

    DanceShopValue = store.GetInt(keys::DanceShopValue);

    diePanel = FindTagged(world(), tags::DiePanel);
    winPanel = FindTagged(world(), tags::WinPanel);
    secondPanel = FindTagged(world(), tags::SecondPanel);
    GameManager* gm = Manager();
    if (gm != nullptr && gm->currentLevel == LevelState::NormalLevel) {
        chestPanel = FindTagged(world(), tags::ChestPanel);
        Show(chestPanel, false);
    }
    Show(diePanel, false);
    Show(winPanel, false);
    Show(secondPanel, false);

    Game_Canvas = FindTagged(world(), tags::GameCanvas);
    if (GameObject* bar = world().Find(names::LevelBar)) levelBarObj_ = &bar->transform();

    // Placed after the panel lookups because UpdateEnemy calls WinPanel when the game state is
    // already Win, and that needs the panels.
    UpdateEnemy();

    tapToShoot_Text = FindTagged(world(), tags::TapToShoot);
    tapToShoot_Text2 = FindTagged(world(), tags::TapToShootHint);
    shieldBarObj = FindTagged(world(), tags::Shieldbar);
    if (Transform* bar = shieldBarObj.get()) {
        progressImg = bar->gameObject().GetComponentInChildren<Image>();
    }
    frame = FindTagged(world(), tags::Frame);
    FeverText = FindTagged(world(), tags::Fever);
    // The flag records that the handler was added, so OnDisable removes just what was subscribed
    // and a repeated call does not add it twice.
    if (IsBossLevel() && !subscribedBoss_) {
        BossControllerForSmallScenes::OnDie(world()).Subscribe(this, [this] { OnBossDie(); });
        subscribedBoss_ = true;
    }

    playerMovement = gameObject().GetComponent<PlayerMovement>();
    playerFire = gameObject().GetComponent<PlayerFire>();
    anim = gameObject().GetComponentInChildren<Animator>();

    // The stored flag becomes 1 at the first fire press, so a player who has fired in an earlier
    // session does not see the tap hints again.
    if (store.GetInt(keys::FirstGame) == 1) {
        Show(tapToShoot_Text, false);
        Show(tapToShoot_Text2, false);
    }

    armorHitCount = SetArmorHitCount();
    if (GameObject* image = world().Find(names::ArmorVestImage))
        armorVestObject = &image->transform();

    Show(ShopCanvas, false);
    Show(ShopArmorsObj, false);
    Show(GameArmorsObj, true);
    // Dresses the character in its stored appearance and announces the stored weapon.
    if (ShopManager* shop = ShopManagerScript.get()) shop->ShopStart();
    // The daily-challenge tracker is optional too: challangeManager stays empty without one.
}

void PlayerController::OnEnable() {
    if (AdPort* ads = FlowLinks::Of(world()).ads()) {
        // The result arrives for any rewarded ad, not just a revival; SecondChange filters it by
        // the game manager's rewardController.
        ads->RewardedResults().Subscribe(this, [this](RewardedAdResult r) { SecondChange(r); });
        subscribedAds_ = true;
    }
}

void PlayerController::OnDisable() {
    if (subscribedBoss_) {
        BossControllerForSmallScenes::OnDie(world()).Unsubscribe(this);
        subscribedBoss_ = false;
    }
    if (subscribedAds_) {
        if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->RewardedResults().Unsubscribe(this);
        subscribedAds_ = false;
    }
}

// ---- Every frame -----------------------------------------------------------------------------

void PlayerController::Update() {
    GameManager* gm = Manager();
    TouchInput& touch = world().Module<TouchInput>();

    // Before the first shot a press on the menus must not count as a shot. This guard
    // sees only stacked elements; a press that starts on any control is refused for its whole
    // length by the fire press check (FirePress.h), which is what keeps a single button safe.
    if (!startAttackControl) {
        if (UiModule* ui = world().FindModule<UiModule>()) {
            // Returning here skips the rest of the frame as well: the lean, the death timer and
            // the turn towards the boss all wait until fewer than two elements lie under the
            // finger.
            if (ui->HitCount(touch.position()) > 1) return;
        }
    }

    // Despite its name, Open means the fight is suspended: OpenStore sets it while the shop is
    // shown, and here it counts as if no finger were down.
    const bool permissionOpen = gm != nullptr && gm->attackPermission == AttackPermission::Open;
    const bool grenadeBusy = playerFire != nullptr && playerFire->openGrenadeAttack;
    if (!FirePressHeld(world()) || playerState == PlayerState::Move || permissionOpen ||
        grenadeBusy) {
        if (playerFire != nullptr) playerFire->fireOpen = true;
        if (anim != nullptr) {
            anim->SetBool(anim::Right, false);
            anim->SetBool(anim::Left, false);
            anim->SetBool(anim::LeanShoot, false);
        }
        getkeyUp = true;
        controlProgress = false;
    } else {
        if (playerFire != nullptr) playerFire->fireOpen = true;
        if (anim != nullptr) {
            // One lean at a time: the side is read after the pose, so the first frame at a new
            // stop leans the old way, and that lean must not stay set under the new one.
            anim->SetBool(anim::Right, rightSide);
            anim->SetBool(anim::Left, !rightSide && leftSide);
            anim->SetBool(anim::LeanShoot, !rightSide && !leftSide);
        }
        // Written only on change: the store commits every write.
        KeyValueStore& store = StoreOf(world());
        // The revision lets most frames skip the key lookup: it is read again just when something
        // has been written to the store. It is saved after SetInt, so this method's own write does
        // not cause another check.
        if (store.revision() != firstGameSeen_) {
            if (store.GetInt(keys::FirstGame) != 1) store.SetInt(keys::FirstGame, 1);
            firstGameSeen_ = store.revision();
        }
        Show(tapToShoot_Text, false);
        Show(tapToShoot_Text2, false);
        getkeyUp = false;
        controlProgress = true;
        // Runs at the first accepted press. From then on the stacked-element guard at the top of
        // Update is off, and the banner is not requested from here again.
        if (!startAttackControl) {
            startAttackControl = true;
            LoadBannerAtBottom();
        }
    }

    const bool won = gm != nullptr && gm->gameState == GameState::Win;
    // One-shot clean-up after a win; clearing the flag keeps later frames from hiding the same
    // objects again.
    if (won && closeFinalObjectControl) {
        for (const auto& u : Umbrellas) Show(u, false);
        Show(frame, false);
        Show(FeverText, false);
        if (Image* img = progressImg.get()) img->gameObject().SetActive(false);
        closeFinalObjectControl = false;
    }

    if (getkeyUp) {
        canDie = false;
    } else {
        // The timer runs down while a fire press is held and is not refilled here, so holding time
        // adds up over several presses. With 0.3 seconds left, holds of 0.2 and 0.1 seconds use it
        // up. Letting go makes canDie false at once, whatever the timer says.
        dieTime -= time().deltaTime;
        canDie = dieTime <= 0.0f;
    }

    Opponent* enemy = enemyTransform.get();
    // A level with just a boss enters this block too; without an enemy the side is None, so the
    // low-cover branch applies.
    if (enemy != nullptr || boss) {
        const PlayerAimRotation aim =
            enemy != nullptr ? enemy->LeanSide() : PlayerAimRotation::None;
        if (aim == PlayerAimRotation::Right) {
            rightSide = true;
            leftSide = false;
            if (InFever() && !won) ShowUmbrella(1, 0);
        } else if (aim == PlayerAimRotation::Left) {
            rightSide = false;
            leftSide = true;
            if (InFever() && !won) ShowUmbrella(0, 1);
        } else {
            // A low cover is shot over, not round: a side left over from the stage before
            // would lean the head out of the line of fire and make the stage unlosable.
            rightSide = false;
            leftSide = false;
            leanDown = true;
            if (anim != nullptr && !anim->GetBool(anim::LeanDownIdle))
                anim->SetBool(anim::LeanDownIdle, true);
            if (InFever() && !won) ShowUmbrella(1, 0);
        }
        if (!InFever() && !won) {
            Show(frame, false);
            Show(FeverText, false);
        }
    }

    if (IsBossLevel()) {
        // Repeated each frame because the boss's body moves; the player keeps facing it.
        if (Opponent* b = boss.get()) transform().LookAt(b->Body().position());
    }
}

// An index past the end is skipped, so a caller can pass Umbrellas.size() to leave that half out,
// as ShieldStep does when it has nothing to hide.
void PlayerController::ShowUmbrella(std::size_t show, std::size_t hide) {
    if (show < Umbrellas.size()) Show(Umbrellas[show], true);
    if (hide < Umbrellas.size()) Show(Umbrellas[hide], false);
}

// ---- Shield gauge ----------------------------------------------------------------------------

void PlayerController::FixedUpdate() {
    GameManager* gm = Manager();
    if (playerState == PlayerState::Move) return;
    if (gm != nullptr && gm->attackPermission == AttackPermission::Open) return;
    // The gauge belongs to the fight: once it is won, holding on raises no umbrella over the
    // win dance (a boss's win is declared a while after its death).
    if (FightWon()) return;
    ShieldStep();
}

// Moves the gauge by one physics step. Below the threshold it charges while the player fires and
// leaks otherwise; on reaching kFeverThreshold a fever starts, and from then on the gauge just
// drains until it is empty. Without a gauge image the method logs one error and does nothing more.
void PlayerController::ShieldStep() {
    Image* img = progressImg.get();
    if (img == nullptr) {
        if (!warnedNoGauge_) {
            Log::Error("PlayerController: no shield gauge image (tag \"Shieldbar\"); gauge off");
            warnedNoGauge_ = true;
        }
        return;
    }
    if (img->fillAmount() >= kFeverThreshold && !InFever()) {
        if (leftSide) ShowUmbrella(0, Umbrellas.size());
        if (rightSide) ShowUmbrella(1, Umbrellas.size());
        shieldControl = true;
        // countDownFever marks a fever that the daily challenge has counted. It is cleared when
        // the gauge runs empty, so the next fever can count again.
        if (!countDownFever && DailyChallangeManager::CountFever(world())) countDownFever = true;
    }
    if (InFever()) {
        Show(frame, true);
        Show(FeverText, true);
        img->SetFillAmount(img->fillAmount() - kFeverDrain);
        if (img->fillAmount() == 0.0f) {
            for (const auto& u : Umbrellas) Show(u, false);
            shieldControl = false;
            countDownFever = false;
        }
        // Leaves before the normal charge and drain, so firing during a fever does not refill the
        // gauge.
        return;
    }
    const bool grenadeBusy = playerFire != nullptr && playerFire->openGrenadeAttack;
    if (controlProgress && !grenadeBusy) img->SetFillAmount(img->fillAmount() + kCharge);
    // The leak applies in both cases: a held press changes the gauge by kCharge minus kDrain per
    // step, while a released one, or a grenade throw, changes it by minus kDrain.
    img->SetFillAmount(img->fillAmount() - kDrain);
}

// ---- Targets and movement --------------------------------------------------------------------

void PlayerController::UpdateEnemy() {
    GameManager* gm = Manager();
    if (gm != nullptr && gm->gameState == GameState::Win) WinPanel();
    LevelBar* bar = LevelBar::instance;
    if (gm == nullptr || bar == nullptr) return;
    // Takes the first listed enemy whose stage matches. If none does, enemyTransform keeps its
    // previous value.
    for (const auto& ref : bar->enemy) {
        Opponent* e = ref.get();
        if (e != nullptr && e->Stage() == gm->stage) {
            enemyTransform = e;
            // The stage moved on while the player lay dead, when UpdatePosition refuses to walk.
            // The flag makes RespawnPlayer start the path that was held back.
            if (playerState == PlayerState::Die) dieControl = true;
            return;
        }
    }
}

void PlayerController::UpdatePosition() {
    if (playerState == PlayerState::Die) return;
    if (playerMovement != nullptr) playerMovement->StartPath();
}

// ---- Win -------------------------------------------------------------------------------------

void PlayerController::WinDisplay() {
    // Read again because the player may have chosen another dance in the shop since Start.
    DanceShopValue = StoreOf(world()).GetInt(keys::DanceShopValue);
    if (anim != nullptr) {
        anim->SetTrigger(anim::Win);
        anim->SetLayerWeight(1, 1.0f);
        anim->SetInteger(anim::DanceSelectId, DanceShopValue);
    }
    Show(Confetti, true);
    Show(Game_Canvas, false);
}

void PlayerController::HideLevelBarAndGauge() {
    // The level bar stands for both objects: if it is not showing, the gauge is left as it is.
    if (Showing(levelBarObj_)) {
        Show(levelBarObj_, false);
        Show(shieldBarObj, false);
    }
}

// Ends the level as won. A boss win waits kBossWinDelay before the state and panels change, and
// until then FightWon relies on the boss being dead. A normal win is declared at once and leads to
// the chest room when the player holds the full number of keys, otherwise to the win panel.
void PlayerController::WinPanel() {
    GameManager* gm = Manager();
    if (IsBossLevel()) {
        StartSequence().Wait(kBossWinDelay).Then([this] {
            // Fetched again instead of captured, since the manager may have changed or gone by the
            // time the delay is over.
            if (GameManager* m = Manager()) m->gameState = GameState::Win;
            WinDisplay();
            Show(winPanel, true);
            Show(secondPanel, false);
            Show(coinManager, true);
            HideLevelBarAndGauge();
        });
        return;
    }
    if (gm != nullptr) gm->gameState = GameState::Win;
    WinDisplay();
    // The chest room is also ruled out while the death panel is showing, so a player who died does
    // not get chests on top of it.
    const bool chestRoom = StoredChestKeys(world()) == kMostChestKeys && !Showing(diePanel);
    if (chestRoom && chestPanel) {
        Show(chestPanel, true);
        if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->DestroyBanner();
    } else {
        // Three keys without a chest room (only normal levels build one) still have to end the
        // level on a panel the player can leave.
        if (chestRoom)
            Log::Warning("PlayerController: three keys but no chest room; win panel shown");
        Show(winPanel, true);
        Show(coinManager, true);
    }
    Show(secondPanel, false);
    HideLevelBarAndGauge();
}

void PlayerController::OnBossDie() { WinPanel(); }

// ---- Death and revival -----------------------------------------------------------------------

void PlayerController::DiePlayer() {
    if (playerState == PlayerState::Die) return;
    // Entered here as well as by the killing bullet, so a second bullet of the same step is
    // ignored and the death runs once.
    playerState = PlayerState::Die;
    GameManager* gm = Manager();
    if (gm != nullptr) gm->gameState = GameState::Lose;
    isPlayerDiedInThisLevel = true;
    if (anim != nullptr) anim->SetTrigger(anim::Dead);
    // secondControl at 1 offers the second chance. RespawnPlayer sets it to 0, so a later death
    // goes to the final death panel unless something sets it back.
    if (gm != nullptr && gm->secondControl == 1 && !Showing(winPanel)) {
        Show(secondPanel, true);
    } else {
        Show(diePanel, true);
    }
    Show(Game_Canvas, false);
    HideLevelBarAndGauge();
    if (VibrationControl::IsOn() && services().vibrator != nullptr) services().vibrator->Vibrate();
    Events::LevelFail(world(), keys::GetLevel(StoreOf(world())));
}

void PlayerController::SecondChange(RewardedAdResult result) {
    GameManager* gm = Manager();
    if (result != RewardedAdResult::Finished || gm == nullptr) return;
    // A win that came while the ad was playing stands, and an ad watched for another reward must
    // not revive the player.
    if (gm->gameState == GameState::Win || gm->rewardController != RewardController::Respawn)
        return;
    RespawnPlayer();
    gm->gameState = GameState::Play;
    Events::RewardedWatched(world());
    Events::SecondChance(world());
    // Clearing the request means that a second Finished result finds nothing to grant.
    gm->rewardController = RewardController::None;
}

void PlayerController::RespawnPlayer() {
    if (GameManager* gm = Manager()) gm->secondControl = 0;
    // Leaving the Die state makes DiePlayer and UpdatePosition work again; both return early while
    // it is set.
    playerState = PlayerState::Attack;
    if (anim != nullptr) anim->SetTrigger(anim::Respawn);
    Show(secondPanel, false);
    Show(Game_Canvas, true);
    Show(levelBarObj_, true);
    Show(shieldBarObj, true);
    if (dieControl) {
        if (playerMovement != nullptr) playerMovement->StartPath();
        dieControl = false;
    }
}

// ---- Shop view -------------------------------------------------------------------------------

void PlayerController::OpenStore() {
    GameManager* gm = Manager();
    isShopping = !isShopping;
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (isShopping) {
        if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->DestroyBanner();
        if (gm != nullptr) {
            gm->attackPermission = AttackPermission::Open;
            gm->leftSidePanel = LeftSidePanel::TheOtherTwo;
        }
        if (anim != nullptr) anim->SetLayerWeight(1, 1.0f);
        Show(ShopCanvas, true);
        Show(GameArmorsObj, false);
        Show(ShopArmorsObj, true);
        if (Animator* a = shopAnim.get()) a->SetBool(anim::OpenShop, true);
        // Holds the character still while the shop is open; ShopClosingStep later releases the
        // vertical position.
        if (body != nullptr) body->constraints = RigidbodyConstraints::FreezeAll;
    } else {
        if (gm != nullptr) {
            gm->attackPermission = AttackPermission::Close;
            gm->leftSidePanel = LeftSidePanel::None;
        }
        if (Animator* a = shopAnim.get()) a->SetBool(anim::OpenShop, false);
        Show(Game_Canvas, true);
    }
    if (anim != nullptr) anim->SetBool(anim::ChangeLayer, isShopping);
    StartSequence().Wait(kShopCloseDelay).Then([this] { ShopClosingStep(); });
}

void PlayerController::ShopClosingStep() {
    // Acts on the state found now: a toggle back within the wait has its own step.
    if (isShopping) {
        Show(Game_Canvas, false);
        return;
    }
    LoadBannerAtBottom();
    if (anim != nullptr) anim->SetLayerWeight(1, 0.0f);
    // Puts the stored selection back on, so an item that was merely tried on in the shop is not
    // carried into the level.
    if (ShopManager* shop = ShopManagerScript.get()) shop->WearStoredSelection();
    Show(ShopCanvas, false);
    Show(ShopArmorsObj, false);
    Show(GameArmorsObj, true);
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) {
        // Clears just this one flag; the other frozen axes stay as they are.
        body->constraints &= ~RigidbodyConstraints::FreezePositionY;
    }
}

// ---- Armour vest -----------------------------------------------------------------------------

std::int32_t PlayerController::SetArmorHitCount() const {
    const std::int32_t value = StoreOf(world()).GetInt(keys::ArmorsShopValue);
    // Stored values 0 and 1 give no extra hits; from 2 on each step adds one, so 2 gives 1 and 4
    // gives 3.
    return value < 2 ? 0 : value - 1;
}

void PlayerController::UseArmorVest() {
    isArmorUsedInThisLevel = true;
    Transform* image = armorVestObject.get();
    if (image == nullptr) return;
    image->gameObject().SetActive(true);
    // Grow, hold and shrink take kVestTweenSeconds each, so the image is on screen for three times
    // that. It ends flat in x and y but stays active.
    Sequence s = Tweens::NewSequence(world());
    s.Append(Tweens::Scale(*image, Vec3(1.0f), kVestTweenSeconds));
    s.AppendInterval(kVestTweenSeconds);
    s.Append(Tweens::Scale(*image, Vec3(0.0f, 0.0f, 1.0f), kVestTweenSeconds));
}

void PlayerController::BreakShield() {
    if (Transform* v = vest.get()) v->gameObject().SetActive(false);
    if (!brokenVest) return;
    // The broken copy hangs beside the vest holder, under the holder's parent, or without a parent
    // when there is no holder.
    Transform* holder = vestParent.get() != nullptr ? vestParent->parent() : nullptr;
    if (GameObject* copy = Instantiate(world(), brokenVest, holder)) {
        world().Destroy(*copy, kBrokenVestSeconds);
    }
}

// ---- Contacts --------------------------------------------------------------------------------

void PlayerController::OnCollisionEnter(GameObject& other) {
    if (!other.CompareTag(tags::BulletDisable)) return;
    // As a trigger the sphere no longer pushes against what it touches, so the object passes
    // through from here on.
    if (auto* sphere = other.GetComponent<SphereCollider>()) sphere->isTrigger = true;
}

// ---- Helpers ---------------------------------------------------------------------------------

GameManager* PlayerController::Manager() const { return GameManager::instance; }

// Covers the gap between a boss's death and its delayed win: the game state is not yet Win, but
// the boss is no longer alive.
bool PlayerController::FightWon() const {
    const GameManager* gm = Manager();
    if (gm != nullptr && gm->gameState == GameState::Win) return true;
    const Opponent* b = boss.get();
    return b != nullptr && !b->Alive();
}

bool PlayerController::IsBossLevel() const {
    const GameManager* gm = Manager();
    return gm != nullptr && gm->currentLevel == LevelState::BossLevel;
}

bool PlayerController::OpponentAims() const {
    for (const Opponent* opponent : {enemyTransform.get(), boss.get()}) {
        // Dead opponents are passed over, since their animator could still hold the attack pose.
        if (opponent == nullptr || !opponent->Alive()) continue;
        const auto* pose = opponent->gameObject().GetComponent<Animator>();
        if (pose != nullptr && pose->GetBool(anim::Attack)) return true;
    }
    return false;
}

}  // namespace hf::game
