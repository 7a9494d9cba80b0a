#pragma once
// The drawable interface elements (images and texts) share a colour and whether they take
// touches: only showing, enabled graphics that are raycast targets are hit by the ray cast.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() { SetWantsFrameHooks(false); }

    /// Linear 0..1 colour; alpha 0 is invisible but still hit when it is a raycast target.
    Vec4 color{1.0f};
    bool raycastTarget = true;

    /// The element's rectangle (a RectTransform on the same object), or nullptr.
    RectTransform* rectTransform() const;
};

}  // namespace hf
