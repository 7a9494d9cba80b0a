/*
 * Resolves the stored weapon id to a model and a bullet type, falling back to weapon 0.
 */
#include "game/economy/PlayerWeaponSelect.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace hf::game {

void PlayerWeaponSelect::ShopWeapon() {
    KeyValueStore& store = StoreOf(world());
    if (!store.HasKey(keys::SelectWeapon)) store.SetInt(keys::SelectWeapon, 0);
    std::int32_t w = store.GetInt(keys::SelectWeapon);
    // The sign is tested first, since the cast would turn a negative id into a huge one. With an
    // empty list even id 0 lands here, and no model is spawned.
    if (w < 0 || static_cast<std::size_t>(w) >= weapons.size()) {
        Log::Warning("PlayerWeaponSelect: stored SelectWeapon ", w,
                     " has no weapon model; using weapon 0");
        w = 0;
    }
    if (!weapons.empty()) Instantiate(world(), weapons[static_cast<std::size_t>(w)], &transform());
    if (GameManager* gm = GameManager::instance) {
        gm->bulletType = w == 0 ? BulletSelectType::DefaultBullet : BulletSelectType::EffectBullet;
    }
}

}  // namespace hf::game
