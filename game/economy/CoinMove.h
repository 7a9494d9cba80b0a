#pragma once
// The win panel's coin counter: counts the level's coins up in 20 flying-coin steps, then shows
// the exact amount; a granted triple claim counts again to the claimed amount. In a boss level
// with a weapon on offer no coins fly; three haptic pulses play instead. The counter only shows
// amounts: the game manager pays them.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/TimedSequence.h"
#include "platform/engine/World.h"

namespace hf {
class GameObject;
class Text;
}  // namespace hf

namespace hf::game {

class AwardPanel;
class GameManager;

class CoinMove : public Behaviour {
public:
    static constexpr int kSteps = 20;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kFlightSeconds = 0.3f;

    /// The flying coin; it and the objects below are set by the prefab.
    Prefab coinPrefab;
    /// The static coin icon (hidden once coins fly) and the particle effect shown
    /// while they fly. Objects of the panel itself.
    GameObject* CoinIcon = nullptr;
    GameObject* CoinParticle = nullptr;
    /// The counter text.
    Ref<Text> CoinText;
    /// The running counter value.
    std::int32_t number = 0;
    /// Step added per flying coin.
    std::int32_t coinnumber = 0;
    /// The exact amount last written.
    std::int32_t coin = 0;
    /// True until a triple claim has been granted.
    bool claim = true;
    /// The boss award panel (object "Award"), in boss levels.
    Ref<AwardPanel> AwPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// The triple claim was granted: count again to the claimed amount.
    void Claim();
    /// The 20 flying-coin steps; restarts when already running.
    void CoinClone();
    /// Three selection pulses, 0.2 s apart.
    void VibrationBoss();
    /// What a granted triple claim pays, for the offer's label.
    std::int32_t TripleAmount() const;

private:
    void CloneStep();
    void FinishCount();
    void Pulse();
    std::int32_t ExactAmount() const;
    SequenceId cloneSequence_ = 0;
    SequenceId pulseSequence_ = 0;
    Ref<GameManager> subscribedTo_;
    bool warnedNoPrefab_ = false;
};

}  // namespace hf::game
