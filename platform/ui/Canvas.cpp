#include "platform/ui/Canvas.h"

#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace hf {

namespace {

void Collect(const Transform& parent, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (Transform* child : parent.children()) {
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            out.emplace_back(rect, rect->anchoredPosition());
        }
        Collect(*child, out);
    }
}

}  // namespace

void Canvas::SetSize(Vec2 size) {
    if (size == size_ || !(size.x > 0.0f && size.y > 0.0f)) return;
    // Every anchored position first, against the old sizes; then the new size and each position
    // again, against the new ones. Only on a resize, so a steady frame allocates nothing.
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    Collect(transform(), kept);
    size_ = size;
    for (const auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

void Canvas::Awake() {
    UiModule& ui = world().Module<UiModule>();
    if (!worldSpace && !ui.fit().empty()) SetSize(ui.fit().canvasSize);
}

}  // namespace hf
