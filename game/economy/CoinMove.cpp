/*
 * Runs a coin count in timed steps and corrects the rounding at the end. Start picks the step size
 * and begins either the flying coins or the boss pulses; CloneStep then runs once per step and
 * FinishCount writes the exact figure. The game manager's claim event enters at Claim, which
 * clears `claim` and sends the tripled amount down the same path. `claim` decides which total
 * ExactAmount returns, so it has to change before a count finishes.
 */
#include "game/economy/CoinMove.h"

#include <string>

#include "game/economy/AwardPanel.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/ObjectNames.h"
#include "game/presentation/GameAudio.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr Vec3 kCoinStart{69.0f, 0.0f, -1.0f};
constexpr Vec3 kCoinEnd{314.0f, 526.0f, -1.0f};
constexpr float kPulseSeconds = 0.2f;

/// `a × level + b` held to the 32-bit range (a damaged save may hold any "level").
std::int32_t Amount(std::int32_t level, std::int64_t a, std::int64_t b) {
    // `a` is 64-bit, so the product is formed in 64 bits and cannot wrap before the sum is
    // clamped. Level 7 with 2 and 100 gives 114.
    return keys::SaturatingAdd(a * level, b);
}

LevelState CurrentLevel() {
    GameManager* gm = GameManager::instance;
    return gm != nullptr ? gm->currentLevel : LevelState::NormalLevel;
}

}  // namespace

void CoinMove::OnEnable() {
    if (GameManager* gm = GameManager::instance) {
        gm->OnClaimCoin.Subscribe(this, [this] { Claim(); });
        // Remembers the manager that holds the subscription, so OnDisable leaves that one even if
        // `instance` has changed by then.
        subscribedTo_ = gm;
    }
}

void CoinMove::OnDisable() {
    // The manager may have gone first when the scene is left.
    if (GameManager* gm = subscribedTo_.get()) gm->OnClaimCoin.Unsubscribe(this);
    subscribedTo_ = nullptr;
    // Forgets both ids, so a later run does not try to stop a sequence started before the disable.
    cloneSequence_ = pulseSequence_ = 0;
}

void CoinMove::Start() {
    if (GameManager::instance == nullptr) {
        Log::Error("CoinMove: no game manager; counting as a normal level");
    }
    const std::int32_t level = keys::GetLevel(StoreOf(world()));
    number = 0;
    // Integer division drops the remainder: level 7 gives 114 / 20 = 5, the steps reach 100, and
    // FinishCount then writes 114.
    coinnumber = Amount(level, 2, 100) / kSteps;
    switch (CurrentLevel()) {
        case LevelState::DailyQuest:
            // 20 steps of 10 make the 200 that ExactAmount returns for a daily quest before a
            // claim.
            coinnumber = 10;
            CoinClone();
            break;
        case LevelState::NormalLevel: CoinClone(); break;
        case LevelState::BossLevel: {
            GameObject* award = world().Find(names::Award);
            AwPanel = award != nullptr ? award->GetComponent<AwardPanel>() : nullptr;
            if (!AwPanel) {
                Log::Warning("CoinMove: boss level without a showing \"Award\" panel; coins fly");
                CoinClone();
            } else if (!AwPanel->objUnlock) {
                VibrationBoss();  // a weapon is on offer: no coins fly
                // The level's coins are paid all the same: the counter shows them at once.
                if (Text* text = CoinText.get()) text->text = std::to_string(ExactAmount());
            } else {
                CoinClone();
            }
            break;
        }
    }
}

void CoinMove::Claim() {
    // Cleared before the count starts, because FinishCount asks ExactAmount for the total and must
    // get the tripled one. At level 7 that is 342: 17 per step, 340 after the last step, then 342.
    claim = false;
    number = 0;
    coinnumber = CurrentLevel() == LevelState::DailyQuest
                     ? 30
                     : Amount(keys::GetLevel(StoreOf(world())), 6, 300) / kSteps;
    CoinClone();
}

void CoinMove::CoinClone() {
    // One count at a time: a claim during the first count restarts it rather than interleaving
    // two counts on one text.
    if (cloneSequence_ != 0) StopSequence(cloneSequence_);
    GameAudio::Play(world(), Cue::CoinRunUp);
    SequenceBuilder seq = StartSequence();
    // The whole run is queued up front, one step every 0.1 s, so the finish comes about 2 s after
    // the first coin.
    for (int i = 0; i < kSteps; ++i) seq.Then([this] { CloneStep(); }).Wait(kStepSeconds);
    seq.Then([this] { FinishCount(); });
    cloneSequence_ = seq.id();
}

void CoinMove::VibrationBoss() {
    if (pulseSequence_ != 0) StopSequence(pulseSequence_);
    SequenceBuilder seq = StartSequence();
    // The wait comes first, so the pulses fall at about 0.2, 0.4 and 0.6 s.
    for (int i = 0; i < 3; ++i) seq.Wait(kPulseSeconds).Then([this] { Pulse(); });
    pulseSequence_ = seq.id();
}

void CoinMove::CloneStep() {
    if (coinPrefab) {
        if (GameObject* flying = Instantiate(world(), coinPrefab, kCoinStart, IdentityRotation())) {
            flying->transform().SetParent(&transform(), false);
            Tweens::LocalMove(flying->transform(), kCoinEnd, kFlightSeconds);
            // The removal delay equals the flight time, so a coin disappears as it arrives.
            world().Destroy(*flying, kFlightSeconds);
        }
    } else if (!warnedNoPrefab_) {
        warnedNoPrefab_ = true;
        Log::Error("CoinMove: no coin template; the counter counts without flying coins");
    }
    if (CoinParticle != nullptr) CoinParticle->SetActive(true);
    number = keys::SaturatingAdd(number, coinnumber);
    GameAudio::Play(world(), Cue::Coin);
    if (Text* text = CoinText.get()) text->text = std::to_string(number);
    Pulse();
    if (CoinIcon != nullptr) CoinIcon->SetActive(false);
}

void CoinMove::FinishCount() {
    // This run is over; with its id dropped, the next CoinClone has nothing to stop.
    cloneSequence_ = 0;
    if (CoinParticle != nullptr) CoinParticle->SetActive(false);
    coin = ExactAmount();
    if (Text* text = CoinText.get()) text->text = std::to_string(coin);
    if (claim && CurrentLevel() != LevelState::DailyQuest) Log::Info(coin);
}

void CoinMove::Pulse() {
    if (!VibrationControl::IsOn()) return;
    if (Haptics* haptics = services().haptics) haptics->SelectionPulse();
}

std::int32_t CoinMove::ExactAmount() const {
    if (!claim) return TripleAmount();
    if (CurrentLevel() == LevelState::DailyQuest) return 200;
    return Amount(keys::GetLevel(StoreOf(world())), 2, 100);
}

std::int32_t CoinMove::TripleAmount() const {
    if (CurrentLevel() == LevelState::DailyQuest) return 600;
    return Amount(keys::GetLevel(StoreOf(world())), 6, 300);
}

}  // namespace hf::game
