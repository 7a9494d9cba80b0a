/*
 * Stores the index as given; LoadLevel checks it against the scene list when it reads it.
 */
#include "game/flow/SelectOpenLevel.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"

namespace hf::game {

void SelectOpenLevel::Awake() { StoreOf(world()).SetInt(keys::SaveLevel, index); }

}  // namespace hf::game
