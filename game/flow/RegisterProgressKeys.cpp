/*
 * Seeds the start-up progress keys through CreateIfMissing, so values from an earlier run are
 * kept; all start at 0 except BossLevelControl, which starts at 1.
 */
#include "game/flow/RegisterProgressKeys.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"

namespace hf::game {

void RegisterProgressKeys::Awake() {
    KeyValueStore& store = StoreOf(world());
    store.CreateIfMissing(keys::FirstPlay, 0);
    store.CreateIfMissing(keys::BossLevelControl, 1);
    store.CreateIfMissing(keys::Coin, 0);
    store.CreateIfMissing(keys::FirstLogin, 0);
    store.CreateIfMissing(keys::DQ_Todo, 0);
}

}  // namespace hf::game
