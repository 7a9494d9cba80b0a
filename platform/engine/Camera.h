#pragma once
// The viewpoint the renderer draws the world from. The game moves its object (camera rig,
// shake tweens); the renderer reads the transform, the field of view and the clip planes.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {

class World;

class Camera : public Component {
public:
    Camera() { SetWantsFrameHooks(false); }

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Colour the frame is cleared to before the world is drawn (linear 0..1, alpha ignored).
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// The main camera: the first showing, enabled camera whose object is tagged "MainCamera",
    /// else the first showing, enabled camera; nullptr when there is none.
    static Camera* Main(const World& world);
};

}  // namespace hf
