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
    /// The sky straight up; with alpha above 0 the sky is a gradient from the background colour
    /// at the horizon to this one, and the world fades into the horizon colour with distance.
    Vec4 skyColor{0.0f};
    /// The distance fog: none at fogStart, all horizon at fogEnd (fogEnd <= fogStart: no fog).
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    /// A red flash at the frame's edges, 0 (none) to 1.
    float edgeFlash = 0.0f;
    /// Drawn-only moves of the view, for effects: a shake in the camera's own axes and a zoom
    /// (above 1 narrows the view). The game's own camera transform stays as it is.
    Vec3 shake{0.0f};
    float zoom = 1.0f;

    /// The main camera: the first showing, enabled camera whose object is tagged "MainCamera",
    /// else the first showing, enabled camera; nullptr when there is none.
    static Camera* Main(const World& world);
};

}  // namespace hf
