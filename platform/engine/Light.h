#pragma once
// The scene's sun. Header only: the renderer reads the fields, nothing runs per frame.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {

/// A directional light: parallel rays along its object's forward (+Z), plus the ambient term
/// the renderer adds everywhere. The first showing, enabled light of the scene is used.
class Light : public Component {
public:
    Light() { SetWantsFrameHooks(false); }

    Vec3 color{1.0f, 0.96f, 0.90f};
    float intensity = 1.0f;
    /// The ambient light from the sky (on faces turned up)...
    Vec3 ambientColor{0.38f, 0.40f, 0.45f};
    /// ... and from the ground (on faces turned down), blended between by the face's slope.
    Vec3 groundColor{0.30f, 0.32f, 0.36f};
    /// Whether the sun casts shadows.
    bool shadows = true;
};

}  // namespace hf
