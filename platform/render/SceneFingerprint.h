#pragma once
// A 64-bit fingerprint of everything a frame shows, so a front end can tell that a frame is the
// same as the one on screen and skip drawing it (a paused game, a still menu). Positions and
// rotations count in small steps (a tenth of a millimetre, a twentieth of a pixel), so a value
// creeping in its last bits is not a new picture; any visible change of a field the renderer
// reads changes the fingerprint, barring a hash collision.

#include <cstdint>

#include "platform/render/RenderScene.h"

namespace hf {

std::uint64_t SceneFingerprint(const RenderScene& scene);

}  // namespace hf
