/*
 * Maps between screen pixels and canvas units, finds the graphics under a point and turns presses
 * and releases into button clicks. A hit test converts the point, rebuilds the painter's order
 * from the sorted canvases and reads it backwards, so what is drawn last is hit first. The ray
 * casts share one scratch list, refilled by each call that passes the area check. FrameUpdate must
 * see both the first and the last frame of a touch, since the button remembered at the press is
 * compared with the one under the release.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>

#include "platform/engine/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SnapScrollView.h"

namespace hf {

UiModule::UiModule(World& world) : world_(&world), overlay_(world) {}

// ---- Screen ---------------------------------------------------------------------------------

void UiModule::SetScreenSize(int width, int height, ScreenInsets safe) {
    screenWidth_ = width;
    screenHeight_ = height;
    safe_ = safe;
    const ScreenFit fit = ScreenFit::Of(width, height, safe);
    // The raw size and insets are already stored; canvases are only resized when the fit made from
    // them differs.
    if (fit == fit_) return;
    fit_ = fit;
    // An empty fit has no usable size, so the canvases keep their last one.
    if (fit_.empty()) return;
    world_->FindObjectsOfType<Canvas>(foundCanvases_, true);
    for (Canvas* c : foundCanvases_) {
        if (!c->worldSpace) c->SetSize(fit_.canvasSize);
    }
}

UiRect UiModule::gameArea() const {
    return UiRect::FromPositionSize(fit_.offset, fit_.screenSize());
}

Vec2 UiModule::CanvasToScreen(Vec2 canvas) const {
    // The y axis flips: with a canvas height of 1920, scale 0.5 and no offset, canvas (100, 1900)
    // lands on pixel (50, 10).
    return fit_.offset + Vec2(canvas.x, fit_.canvasSize.y - canvas.y) * fit_.scale;
}

Vec2 UiModule::ScreenToCanvas(Vec2 screen) const {
    if (fit_.empty()) return Vec2(-1.0f);  // outside every rectangle of a canvas
    const Vec2 r = (screen - fit_.offset) / fit_.scale;
    return Vec2(r.x, fit_.canvasSize.y - r.y);
}

UiRect UiModule::ScreenRect(const RectTransform& rect) const {
    const UiRect c = rect.CanvasRect();
    const Vec2 a = CanvasToScreen(c.min);
    const Vec2 b = CanvasToScreen(c.max);
    // The flip turns the canvas's lower edge into the larger screen y, so the corners are sorted
    // again to give a proper min and max.
    return {glm::min(a, b), glm::max(a, b)};
}

// ---- Ray cast -------------------------------------------------------------------------------

void UiModule::FillSortedCanvases(std::vector<Canvas*>& out) const {
    // Only root canvases: a canvas nested in another belongs to its parent's order.
    out.clear();
    world_->FindObjectsOfType<Canvas>(foundCanvases_);
    for (Canvas* c : foundCanvases_) {
        if (!c->isActiveAndEnabled() || c->worldSpace) continue;
        const Transform* parent = c->transform().parent();
        if (parent != nullptr && parent->gameObject().GetComponentInParent<Canvas>() != nullptr)
            continue;
        // Stable by sorting order; a handful of canvases, so an insertion in place.
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
        // The walk back stops at an equal order, so canvases that tie stay in the order they were
        // found: a new 1 among 0, 1, 2 goes between the 1 and the 2.
        out.insert(at, c);
    }
}

namespace {

// Parent first, then children in sibling order, which is the painter's order. An inactive object
// drops its whole subtree, while a disabled graphic drops only itself. Graphics under a nested
// canvas are gathered here through their parent.
void CollectDrawOrder(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (auto* g = ComponentAs<Graphic>(c.get()); g != nullptr && g->enabled()) out.push_back(g);
    }
    for (const Transform* child : object.transform().children()) {
        CollectDrawOrder(child->gameObject(), out);
    }
}

}  // namespace

void UiModule::FillDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    FillSortedCanvases(sortedCanvases_);
    for (const Canvas* canvas : sortedCanvases_) CollectDrawOrder(canvas->gameObject(), out);
}

std::vector<Graphic*> UiModule::DrawOrder() const {
    std::vector<Graphic*> out;
    FillDrawOrder(out);
    return out;
}

bool UiModule::InGameArea(Vec2 canvasPoint) const {
    return canvasPoint.x >= 0.0f && canvasPoint.x <= fit_.canvasSize.x && canvasPoint.y >= 0.0f &&
           canvasPoint.y <= fit_.canvasSize.y;
}

namespace {
bool Hits(const Graphic& g, Vec2 canvasPoint) {
    if (!g.raycastTarget) return false;
    const RectTransform* rect = g.rectTransform();
    return rect != nullptr && rect->CanvasRect().Contains(canvasPoint);
}
}  // namespace

bool UiModule::PrepareHitTest(Vec2 screenPoint, Vec2& canvasPoint) const {
    if (fit_.empty()) return false;
    canvasPoint = ScreenToCanvas(screenPoint);
    if (!InGameArea(canvasPoint)) return false;
    // Refilled for each test, because objects may have moved, hidden or gone since the last one.
    FillDrawOrder(drawOrder_);
    return true;
}

std::vector<Graphic*> UiModule::Raycast(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    Vec2 point(0.0f);
    if (!PrepareHitTest(screenPoint, point)) return hits;
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        if (Hits(**it, point)) hits.push_back(*it);
    }
    return hits;
}

std::size_t UiModule::HitCount(Vec2 screenPoint) const {
    Vec2 point(0.0f);
    if (!PrepareHitTest(screenPoint, point)) return 0;
    // Order does not matter for a count, so the list is read forwards.
    return static_cast<std::size_t>(std::count_if(
        drawOrder_.begin(), drawOrder_.end(), [&](const Graphic* g) { return Hits(*g, point); }));
}

Graphic* UiModule::TopHit(Vec2 screenPoint) const {
    Vec2 point(0.0f);
    if (!PrepareHitTest(screenPoint, point)) return nullptr;
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        if (Hits(**it, point)) return *it;
    }
    return nullptr;
}

bool UiModule::IsTouchOverUi() const {
    const TouchInput* input = world_->FindModule<TouchInput>();
    return input != nullptr && IsPointerOverUi(input->position());
}

// ---- Taps -----------------------------------------------------------------------------------

Button* UiModule::ButtonAt(Vec2 screenPoint) const {
    const Graphic* top = TopHit(screenPoint);
    if (top == nullptr) return nullptr;
    // Searching upwards lets a label or icon inside a button count as that button. A topmost
    // graphic with no button above it gives nullptr, even if a button lies beneath.
    return top->gameObject().GetComponentInParent<Button>();
}

bool UiModule::IsControlAt(Vec2 screenPoint) const {
    if (ButtonAt(screenPoint) != nullptr) return true;
    for (const OverlayGui::Command& c : overlay_.commands()) {
        if (c.rect.Contains(screenPoint)) return true;
    }
    // Overlay rectangles were tested in raw screen pixels above; rows count only inside the game
    // area, even where a viewport reaches past it.
    if (fit_.empty() || !InGameArea(ScreenToCanvas(screenPoint))) return false;
    world_->FindObjectsOfType<SnapScrollView>(foundRows_);
    for (const SnapScrollView* row : foundRows_) {
        const RectTransform* viewport = row->gameObject().GetComponent<RectTransform>();
        if (row->isActiveAndEnabled() && viewport != nullptr &&
            ScreenRect(*viewport).Contains(screenPoint))
            return true;
    }
    return false;
}

void UiModule::JudgePress(const TouchInput& input) const {
    const std::int64_t frame = world_->time().frameCount;
    // Both PressStartedOnControl and FrameUpdate come here, and the first call in the frame
    // decides. The frame stamp keeps a layout changed later in that frame from altering the
    // answer.
    if (!input.began() || judgedFrame_ == frame) return;
    judgedFrame_ = frame;
    pressOnControl_ = IsControlAt(input.pressPosition());
}

const Button* UiModule::pressedButton() const {
    const TouchInput* input = world_->FindModule<TouchInput>();
    if (!pressValid_ || input == nullptr || !input->held()) return nullptr;
    const Button* button = pressed_.get();
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

bool UiModule::PressStartedOnControl() const {
    const TouchInput* input = world_->FindModule<TouchInput>();
    if (input == nullptr) return false;
    JudgePress(*input);
    // The stored verdict outlives the touch, so it counts only while the finger is down or in the
    // frame it lifts.
    return pressOnControl_ && (input->held() || input->ended());
}

void UiModule::FrameUpdate(World& world) {
    const TouchInput& input = world.Module<TouchInput>();
    JudgePress(input);
    if (input.began()) {
        pressed_ = ButtonAt(input.pressPosition());
        // Tells a press on a button from one elsewhere, so a release after a press on empty space
        // stops early.
        pressValid_ = pressed_.get() != nullptr;
    }
    if (!input.ended() || !pressValid_) return;
    // The press is used up before any test or callback runs, so no outcome below leaves it pending
    // for a later release.
    pressValid_ = false;
    Button* pressed = pressed_.get();
    pressed_ = Ref<Button>();
    if (pressed == nullptr || overlay_.tookClickThisFrame()) return;
    const float moved = glm::length(input.position() - input.pressPosition());
    // The slop is in reference units: at scale 0.5 the 30 units become 15 pixels.
    if (fit_.empty() || moved > kClickSlop * fit_.scale) return;
    if (ButtonAt(input.position()) != pressed) return;
    // Click runs first, and its result is what the listeners receive.
    buttonClicked.Raise(pressed->Click());
}

}  // namespace hf
