#pragma once
// A canvas: the root of one interface layout in the portrait reference resolution. Canvases are
// drawn in sortingOrder (higher on top); equal orders keep their creation order (later on top).
// A world-space canvas (health texts over enemies) is drawn by the renderer in the 3D scene and is
// never hit by the interface ray cast.

#include "platform/engine/Component.h"

namespace hf {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Canvas() { SetWantsFrameHooks(false); }

    int sortingOrder = 0;
    bool worldSpace = false;

    /// Makes sure the world has its interface module, so clicks are dispatched.
    void Awake() override;
};

}  // namespace hf
