/*
 * Builds interface elements in layers: each image, text, icon or button starts from one helper
 * that creates an object under the parent with a rect transform, and adds its own component on
 * top. Positions are first set as offsets from the centre of a 1080 x 1920 layout. Two further
 * helpers then re-anchor a finished element, to one point of its parent or across all of it, and
 * do nothing when it has no rect transform.
 */
#include "game/scenes/UiBuild.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

GameObject& UiElement(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size) {
    GameObject& o = world.CreateObject(std::move(name), &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(pos);
    return o;
}

Image& UiImage(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size, Vec4 color,
               bool takesTouches) {
    auto& image = UiElement(world, std::move(name), parent, pos, size).AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

Text& UiText(World& world, std::string name, Transform& parent, Vec2 pos, std::string text,
             Vec2 box) {
    auto& t = UiElement(world, std::move(name), parent, pos, box).AddComponent<Text>();
    t.text = std::move(text);
    t.raycastTarget = false;
    t.fontSize = type::kBody;
    t.minFontSize = type::kSmall;
    return t;
}

namespace {
/// Room left between a button's edge and its label.
constexpr Vec2 kButtonMargin{32.0f, 16.0f};
}  // namespace

Button& UiButton(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size,
                 std::string label, Vec2 labelBox) {
    Image& face = UiImage(world, std::move(name), parent, pos, size, kUiButtonColor);
    face.sprite = "button";
    GameObject& o = face.gameObject();
    // Only the width of labelBox decides: zero or less means the default box. A 360 x 120 button
    // then gets a 328 x 104 label, and the floor of 1 keeps a tiny button's box positive.
    const Vec2 box = labelBox.x > 0.0f ? labelBox : glm::max(size - kButtonMargin, Vec2(1.0f));
    Text& text = UiText(world, "Label", o.transform(), Vec2(0.0f), std::move(label), box);
    text.fontSize = type::kButton;
    text.color = kUiInk;
    return o.AddComponent<Button>();
}

Vec2 Pin(GameObject& element, Vec2 anchor) {
    auto* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) return Vec2(0.0f);
    // The design position is measured from the centre of a design-sized parent.
    const Vec2 design = rect->anchoredPosition();
    rect->SetAnchors(anchor, anchor);
    // For the top edge the offset is (0, 960), so a design y of 750 becomes -210, or 210 below the
    // edge. Pin an element once: a second call would subtract the offset again.
    const Vec2 pinned = design - (anchor - Vec2(0.5f)) * kDesignScreen;
    rect->SetAnchoredPosition(pinned);
    return pinned;
}

void Stretch(GameObject& element) {
    auto* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    // With the anchors on opposite corners the size is relative to the parent, so zero means an
    // exact fit.
    rect->sizeDelta = Vec2(0.0f);
    rect->SetAnchoredPosition(Vec2(0.0f));
}

Image& UiIcon(World& world, std::string name, Transform& parent, Vec2 pos, float size,
              std::string sprite, Vec4 color) {
    Image& icon = UiImage(world, std::move(name), parent, pos, Vec2(size), color, false);
    icon.sprite = std::move(sprite);
    return icon;
}

}  // namespace hf::game
