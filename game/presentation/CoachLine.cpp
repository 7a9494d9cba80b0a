/*
 * Shows the line while the player's current enemy is attacking and counts each window on the frame
 * it closes. Start decides once whether this level coaches at all; after that Update does nothing
 * unless coaching is on.
 */
#include "game/presentation/CoachLine.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void CoachLine::Start() {
    const KeyValueStore& store = StoreOf(world());
    coaching_ = keys::GetLevel(store) <= kLastLevel && store.GetInt(keys::CoachWindows) < kWindows;
    player_ = world().FindObjectOfType<PlayerController>();
    if (line != nullptr) line->SetActive(false);
}

void CoachLine::Update() {
    if (!coaching_ || line == nullptr) return;
    const PlayerController* player = player_.get();
    const Opponent* enemy = player != nullptr ? player->enemyTransform.get() : nullptr;
    const bool alive = player != nullptr && player->playerState != PlayerState::Die;
    const bool open = enemy != nullptr && enemy->Alive() && enemy->Attacking() && alive;
    if (line->activeSelf() != open) line->SetActive(open);
    // Counts on the change from open to closed, so a long window counts once. One that ends
    // because the enemy died counts too; one that ends with the player's death does not.
    if (wasOpen_ && !open && alive) {
        KeyValueStore& store = StoreOf(world());
        keys::AddInt(store, keys::CoachWindows, 1);
        if (store.GetInt(keys::CoachWindows) >= kWindows) {
            coaching_ = false;
            line->SetActive(false);
        }
    }
    // Stored last, because the test above needs the previous frame's value.
    wasOpen_ = open;
}

}  // namespace hf::game
