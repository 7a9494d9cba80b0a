#pragma once
// Shows the stored coin balance ("Coin") in its text, refreshed every frame.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Text;
}

namespace hf::game {

class GetCoins : public Behaviour {
public:
    /// The balance text, set by the prefab.
    Ref<Text> GetCoinText;
    /// The balance last shown.
    std::int32_t Coins = 0;

    void Update() override;

private:
    // The store is read again only after it changed, and the text rewritten only when the
    // balance moved, so a frame looks up no key and builds no string.
    bool shown_ = false;
    std::uint64_t seenRevision_ = 0;
};

}  // namespace hf::game
