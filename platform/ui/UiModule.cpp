#include "platform/ui/UiModule.h"

#include <algorithm>

#include "platform/engine/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace hf {

UiModule::UiModule(World& world) : world_(&world), overlay_(world) {
    SetScreenSize(screenWidth_, screenHeight_);
}

// ---- Screen ---------------------------------------------------------------------------------

void UiModule::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    if (width <= 0 || height <= 0) {
        scale_ = 0.0f;
        offset_ = Vec2(0.0f);
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    scale_ = std::min(w / Canvas::kReferenceWidth, h / Canvas::kReferenceHeight);
    offset_ = Vec2((w - Canvas::kReferenceWidth * scale_) * 0.5f,
                   (h - Canvas::kReferenceHeight * scale_) * 0.5f);
}

UiRect UiModule::gameArea() const {
    return UiRect::FromPositionSize(
        offset_, Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * scale_);
}

Vec2 UiModule::CanvasToScreen(Vec2 canvas) const {
    return offset_ + Vec2(canvas.x, Canvas::kReferenceHeight - canvas.y) * scale_;
}

Vec2 UiModule::ScreenToCanvas(Vec2 screen) const {
    if (scale_ <= 0.0f) return Vec2(-1.0f);  // outside every rectangle of a canvas
    const Vec2 r = (screen - offset_) / scale_;
    return Vec2(r.x, Canvas::kReferenceHeight - r.y);
}

UiRect UiModule::ScreenRect(const RectTransform& rect) const {
    const UiRect c = rect.CanvasRect();
    const Vec2 a = CanvasToScreen(c.min);
    const Vec2 b = CanvasToScreen(c.max);
    return {glm::min(a, b), glm::max(a, b)};
}

// ---- Ray cast -------------------------------------------------------------------------------

std::vector<Canvas*> UiModule::SortedCanvases() const {
    // Only root canvases: a canvas nested in another belongs to its parent's order.
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_->FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled() || c->worldSpace) continue;
        const Transform* parent = c->transform().parent();
        if (parent != nullptr && parent->gameObject().GetComponentInParent<Canvas>() != nullptr) continue;
        canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

namespace {

void CollectDrawOrder(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->enabled()) out.push_back(g);
    }
    for (const Transform* child : object.transform().children()) {
        CollectDrawOrder(child->gameObject(), out);
    }
}

}  // namespace

std::vector<Graphic*> UiModule::DrawOrder() const {
    std::vector<Graphic*> out;
    for (const Canvas* canvas : SortedCanvases()) CollectDrawOrder(canvas->gameObject(), out);
    return out;
}

std::vector<Graphic*> UiModule::Raycast(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    if (scale_ <= 0.0f) return hits;
    const Vec2 point = ScreenToCanvas(screenPoint);
    const std::vector<Graphic*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rect = g->rectTransform();
        if (rect != nullptr && rect->CanvasRect().Contains(point)) hits.push_back(g);
    }
    return hits;
}

bool UiModule::IsTouchOverUi() const {
    const TouchInput* input = world_->FindModule<TouchInput>();
    return input != nullptr && IsPointerOverUi(input->position());
}

// ---- Taps -----------------------------------------------------------------------------------

Button* UiModule::ButtonAt(Vec2 screenPoint) const {
    const std::vector<Graphic*> hits = Raycast(screenPoint);
    if (hits.empty()) return nullptr;
    return hits.front()->gameObject().GetComponentInParent<Button>();
}

void UiModule::FrameUpdate(World& world) {
    const TouchInput& input = world.Module<TouchInput>();
    if (input.began()) {
        pressed_ = ButtonAt(input.pressPosition());
        pressValid_ = pressed_.get() != nullptr;
    }
    if (!input.ended() || !pressValid_) return;
    pressValid_ = false;
    Button* pressed = pressed_.get();
    pressed_ = Ref<Button>();
    if (pressed == nullptr || overlay_.tookClickThisFrame()) return;
    const float moved = glm::length(input.position() - input.pressPosition());
    if (scale_ <= 0.0f || moved > kClickSlop * scale_) return;
    if (ButtonAt(input.position()) != pressed) return;
    pressed->Click();
}

}  // namespace hf
