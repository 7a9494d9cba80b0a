#pragma once
// The chest room's coin display: when the room hands over an opened chest, five coins fly from
// the chest to the counter, each adding a fifth of the chest's value, and confetti bursts at the
// chest. The counter starts from the stored "Coin" each time the room opens (the room is built
// with the level, before any purchase of the level is paid) and ends on it.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf {
class Text;
}

namespace hf::game {

class ChestRoomManager;

class GoldMoveChestRoom : public Behaviour {
public:
    /// Coins each burst flies.
    static constexpr int kSteps = 5;

    /// The counter: the text of the object tagged "ChestCoinText", found at start when empty.
    Ref<Text> ChestText;
    /// The opened chest's transform.
    Ref<Transform> GoldInstantTransform;
    /// Coins added per flying coin: `coin` / 5.
    std::int32_t number = 0;
    /// The counter's running value.
    std::int32_t coinnumber = 0;
    /// Template of a flying coin; empty: a plain interface element.
    Prefab coinTemplate;
    /// Shown while coins fly.
    Ref<Transform> CoinParticle;
    /// Confetti template; empty: a confetti particle effect.
    Prefab Confetti;
    /// Value of the chest being paid out.
    std::int32_t coin = 0;
    /// The room whose openings this display plays; the room above this object when empty.
    Ref<ChestRoomManager> ChestRmMngr;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void CoinBurst(Transform& chestAt);
    void ConfettiBurst(Transform& chestAt);
    /// Sets the counter to the stored "Coin".
    void ShowBalance();
    void WriteCounter(std::int32_t value);
};

}  // namespace hf::game
