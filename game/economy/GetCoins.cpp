#include "game/economy/GetCoins.h"

#include <string>

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace hf::game {

void GetCoins::Update() {
    const KeyValueStore& store = StoreOf(world());
    if (shown_ && store.revision() == seenRevision_) return;
    seenRevision_ = store.revision();
    const std::int32_t stored = keys::GetCoin(store);
    // A damaged save may hold a negative balance: show none rather than a minus sign.
    if (stored < 0 && Coins >= 0) {
        Log::Warning("GetCoins: stored Coin ", stored, " is negative; showing 0");
    }
    if (shown_ && stored == Coins) return;
    Coins = stored;
    if (Text* text = GetCoinText.get()) {
        text->text = std::to_string(stored < 0 ? 0 : stored);
        shown_ = true;
    }
}

}  // namespace hf::game
