/*
 * Holds plain pointers in firing order; both methods compare addresses through a linear search,
 * and erasing one entry keeps the others in order.
 */
#include "game/opponents/LiveBullets.h"

#include <algorithm>

namespace hf::game {

void LiveBullets::Add(GameObject& bullet) {
    if (std::find(bullets_.begin(), bullets_.end(), &bullet) == bullets_.end()) {
        bullets_.push_back(&bullet);
    }
}

void LiveBullets::Remove(const GameObject& bullet) {
    const auto at = std::find(bullets_.begin(), bullets_.end(), &bullet);
    if (at != bullets_.end()) bullets_.erase(at);
}

}  // namespace hf::game
