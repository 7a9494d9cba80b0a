#pragma once
// Builds the objects of one scene of the scene list. The front ends and the headless runner install
// this as the world's scene builder; it runs inside a build, so every object exists before any wakes.

#include "platform/engine/SceneList.h"
#include "platform/engine/World.h"

namespace hf::game {

void BuildScene(World& world, const SceneInfo& scene);

}  // namespace hf::game
