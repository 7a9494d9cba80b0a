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
    Vec3 ambientColor{0.38f, 0.40f, 0.45f};
};

}  // namespace hf
