#pragma once
// The triple-claim offer's label says what it pays: "Claim x3  300", the tripled amount of the
// level's coins, written when the win panel first shows.

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class CoinMove;

class TripleClaimLabel : public Behaviour {
public:
    TripleClaimLabel() { SetWantsFrameHooks(false); }

    /// The win panel's counter, which knows the amounts.
    Ref<CoinMove> counter;

    void Start() override;
};

}  // namespace hf::game
