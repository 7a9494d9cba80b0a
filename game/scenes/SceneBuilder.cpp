#include "game/scenes/SceneBuilder.h"

namespace hf::game {

void BuildScene(World& /*world*/, const SceneInfo& /*scene*/) {}

}  // namespace hf::game
