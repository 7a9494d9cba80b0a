/*
 * Sets the frame-rate target once in Awake, needing no per-frame hooks.
 */
#include "game/presentation/FPSFix.h"

#include "platform/engine/World.h"

namespace hf::game {

void FPSFix::Awake() {
    world().time().targetFrameRate = kTargetFrameRate;
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace hf::game
