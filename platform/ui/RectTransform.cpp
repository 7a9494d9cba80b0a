/*
 * Computes interface rectangles on demand from anchors, pivots and the object's Transform; nothing
 * is cached, so a change to a parent shows at the next call. Sizes are resolved by recursing up to
 * the canvas root, and positions are converted between the Transform's local x, y and the anchored
 * form through AnchorReference.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hf {

namespace {
const Vec2 kReference{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}  // namespace

bool RectTransform::IsCanvasRoot() const { return gameObject().GetComponent<Canvas>() != nullptr; }

Vec2 RectTransform::RootSize() const {
    const Canvas* root = canvas();
    return root != nullptr ? root->size() : kReference;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
    if (IsCanvasRoot()) return nullptr;
    const Transform* p = transform().parent();
    // The search starts at the parent object so that an element does not find its own
    // RectTransform.
    return p == nullptr ? nullptr : p->gameObject().GetComponentInParent<RectTransform>();
}

Vec2 RectTransform::size() const {
    if (IsCanvasRoot()) return RootSize();
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent != nullptr ? parent->size() : RootSize();
    // With a parent 1080 wide, anchors from 0 to 1 and a sizeDelta of -40 give 1040; when both
    // anchors are equal the size is sizeDelta alone.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent != nullptr ? parent->size() : RootSize();
    const Vec2 parentPivot = parent != nullptr ? parent->pivot : Vec2(0.5f);
    const Vec2 parentMin = -parentPivot * parentSize;
    const Vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    // For a parent 1080 wide with its pivot at 0.5, the left edge is at -540, so anchors at 1 give
    // a reference of 540, the right edge.
    return parentMin + parentSize * anchorPoint;
}

Vec2 RectTransform::anchoredPosition() const {
    if (IsCanvasRoot()) return Vec2(0.0f);
    const Vec3 local = transform().localPosition();
    return Vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (IsCanvasRoot()) return;
    const Vec3 local = transform().localPosition();
    const Vec2 xy = AnchorReference() + position;
    // Local z is carried over, as layout governs only x and y.
    transform().SetLocalPosition(Vec3(xy.x, xy.y, local.z));
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Must be read before the anchors change, because it is derived from them; writing it back
    // moves the element to suit the new anchors.
    const Vec2 kept = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(kept);
}

UiRect RectTransform::CanvasRect() const {
    const Vec2 s = size();
    Vec2 a = -pivot * s;
    Vec2 b = a + s;
    if (IsCanvasRoot()) return {Vec2(0.0f), RootSize()};
    // Map both corners up the transform chain to the canvas root, whose own space has its origin
    // at the centre of its rectangle.
    Vec2 root = kReference;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            root = c->size();
            // Stops before applying the canvas object's own position and scale, which are not part
            // of canvas space.
            break;
        }
        const Vec3 lp = t->localPosition();
        const Vec3 ls = t->localScale();
        a = Vec2(lp.x, lp.y) + Vec2(ls.x, ls.y) * a;
        b = Vec2(lp.x, lp.y) + Vec2(ls.x, ls.y) * b;
    }
    // Moves the origin from the centre to the bottom left: on a canvas 1920 tall, y = -960 becomes
    // 0.
    a += root * 0.5f;
    b += root * 0.5f;
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace hf
