/*
 * Points the object along the main camera's forward axis, so it lies parallel to the screen
 * instead of turning towards the camera's position.
 */
#include "game/presentation/CanvasCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace hf::game {

void CanvasCamera::LateUpdate() {
    const Camera* camera = Camera::Main(world());
    if (camera == nullptr) return;
    const Transform& cam = camera->transform();
    transform().LookAt(transform().position() + cam.forward(), cam.up());
}

}  // namespace hf::game
