#pragma once
// A row of items that the finger drags sideways and that settles on one item when released
// (the weekday cards). Sits on the viewport object (with a RectTransform); `content` holds the
// items as children, item i centred in the viewport when content's anchored x is -i * itemSpacing.
//
// Contract: a touch that goes down inside the viewport drags the row with the finger (clamped to
// the first and last item); on release the row glides to the nearest item and stops exactly on it.
// SetStartItem(i) clamps i to the items that exist and puts the row on it at once, ending any drag.
// The viewport masks the row's texts: a text not wholly inside it (and on the screen) is not
// drawn, since a word cut at the edge reads worse than none; images are drawn whole, so the
// neighbouring items still peek in.

#include "platform/engine/Component.h"

namespace hf {

class RectTransform;

class SnapScrollView : public Component {
public:
    RectTransform* content = nullptr;
    /// Distance between the centres of neighbouring items, reference units.
    float itemSpacing = 1080.0f;
    /// How fast the row closes the gap after release (per second, exponential).
    float snapRate = 12.0f;

    int itemCount() const;
    void SetStartItem(int index);
    /// The item the row rests on, or is settling towards.
    int targetItem() const { return target_; }
    /// The item nearest to the row's present position.
    int currentItem() const;
    bool dragging() const { return dragging_; }

    void Update() override;

private:
    float ContentX() const;
    void SetContentX(float x);
    int Clamp(int index) const;

    bool dragging_ = false;
    bool settling_ = false;
    float dragStartX_ = 0.0f;
    int target_ = 0;
};

}  // namespace hf
