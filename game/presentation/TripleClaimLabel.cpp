/*
 * Writes the offer's caption once, at Start, from the counter's tripled amount; without a Text or
 * a live counter the caption stays as built.
 */
#include "game/presentation/TripleClaimLabel.h"

#include "game/economy/CoinMove.h"
#include "game/presentation/PlayerWords.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hf::game {

void TripleClaimLabel::Start() {
    Text* text = gameObject().GetComponent<Text>();
    const CoinMove* coins = counter.get();
    if (text != nullptr && coins != nullptr) text->text = words::ClaimTriple(coins->TripleAmount());
}

}  // namespace hf::game
