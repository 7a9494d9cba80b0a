#pragma once
// The ad port over the surviving AdController: what FlowLinks::ads() gives when no other port
// is installed and a controller exists.

#include "game/flow/FlowLinks.h"

namespace hf::game {

/// The port over AdController::instance, or nullptr while there is no controller.
AdPort* AdControllerPort();

}  // namespace hf::game
