/*
 * Moves the content's anchored x with the finger and, after release, eases it onto a whole item.
 * Positions run negative, so the drag limits, the nearest item and the resting place are all
 * worked out from -index * itemSpacing. Two flags steer Update: dragging follows the touch,
 * settling closes the gap, and with neither set the row is left where it is.
 */
#include "platform/ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TouchInput.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace hf {

int SnapScrollView::itemCount() const {
    return content == nullptr ? 0 : content->transform().childCount();
}

int SnapScrollView::Clamp(int index) const {
    // The inner max keeps an empty row at index 0; std::clamp needs an upper bound not below the
    // lower.
    return std::clamp(index, 0, std::max(0, itemCount() - 1));
}

float SnapScrollView::ContentX() const { return content ? content->anchoredPosition().x : 0.0f; }

void SnapScrollView::SetContentX(float x) {
    if (content == nullptr) return;
    content->SetAnchoredPosition(Vec2(x, content->anchoredPosition().y));
}

int SnapScrollView::currentItem() const {
    if (itemSpacing <= 0.0f) return 0;
    // With a spacing of 1080, an x of -1700 gives 1.57 and so item 2.
    return Clamp(static_cast<int>(std::lround(-ContentX() / itemSpacing)));
}

void SnapScrollView::SetStartItem(int index) {
    target_ = Clamp(index);
    dragging_ = false;
    settling_ = false;
    SetContentX(-static_cast<float>(target_) * itemSpacing);
}

void SnapScrollView::Update() {
    if (content == nullptr) return;
    const TouchInput& input = world().Module<TouchInput>();
    const UiModule& ui = world().Module<UiModule>();
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();

    if (input.began() && viewport != nullptr && ui.scale() > 0.0f &&
        ui.ScreenRect(*viewport).Contains(input.pressPosition())) {
        dragging_ = true;
        settling_ = false;
        dragStartX_ = ContentX();
    }
    if (dragging_) {
        // Three items at 1080 give -2160; with one item or none the range shrinks to 0 and the row
        // stays put.
        const float lastX = -static_cast<float>(std::max(0, itemCount() - 1)) * itemSpacing;
        const float moved = (input.position().x - input.pressPosition().x) / ui.scale();
        SetContentX(std::clamp(dragStartX_ + moved, lastX, 0.0f));
        if (!input.held()) {
            dragging_ = false;
            settling_ = true;
            target_ = currentItem();
        }
        return;
    }
    if (!settling_) return;
    const float goal = -static_cast<float>(target_) * itemSpacing;
    const float gap = goal - ContentX();
    // The exponential makes the glide independent of the frame rate: at rate 12 a frame of 1/60 s
    // closes about 18% of the gap.
    const float step = 1.0f - std::exp(-snapRate * time().deltaTime);
    // Each step closes only a part of the gap, so the last half unit is jumped to end exactly on
    // the item.
    if (std::fabs(gap) < 0.5f) {
        SetContentX(goal);
        settling_ = false;
    } else {
        SetContentX(ContentX() + gap * step);
    }
}

}  // namespace hf
