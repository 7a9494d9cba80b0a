#pragma once
// The interface pieces the scene prefabs build their panels from: a rect-transform element, a
// plain image, a text and a labelled button. Positions are reference units from the parent's
// centre; every piece is created under `parent` in the world's current scene.

#include <string>

#include "game/presentation/UiPalette.h"
#include "platform/core/Math.h"

namespace hf {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace hf

namespace hf::game {

/// The screen the layouts are designed on, reference units.
inline constexpr Vec2 kDesignScreen{1080.0f, 1920.0f};
/// The text box of a label when the caller names none.
inline constexpr Vec2 kUiTextBox{400.0f, 80.0f};

/// The type scale, reference units (1080 wide). The smallest size is 14 CSS pixels on a phone
/// 360 pixels wide, the least a phone shows readably.
namespace type {
inline constexpr float kSmall = 42.0f;
inline constexpr float kBody = 46.0f;
inline constexpr float kButton = 50.0f;
inline constexpr float kHeading = 60.0f;
inline constexpr float kTitle = 76.0f;
}  // namespace type

/// An interface element of `size` centred at `pos`.
GameObject& UiElement(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size);
/// A plain image of `color`; `takesTouches` makes it stop interface rays (buttons, blockers).
Image& UiImage(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size, Vec4 color,
               bool takesTouches = true);
/// A text in a box of `box`; it lets touches through to whatever lies below.
Text& UiText(World& world, std::string name, Transform& parent, Vec2 pos, std::string text,
             Vec2 box = kUiTextBox);
/// A tappable button: a rounded image of kUiButtonColor with a "Label" text child, then the
/// button. The label fills the button less a margin unless `labelBox` names its box.
Button& UiButton(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size,
                 std::string label, Vec2 labelBox = Vec2(0.0f));
/// Edges an element can be pinned to, as anchor points of its parent.
namespace edge {
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
}  // namespace edge

/// Pins an element of a screen-sized parent to one of the parent's points (an edge or corner)
/// where the design layout (1080 x 1920) puts it: on a taller screen it keeps its distance from
/// that edge instead of its place around the centre. Returns the element's new anchored position.
Vec2 Pin(GameObject& element, Vec2 anchor);
/// Makes a screen-sized element cover its parent whatever the screen's shape (backgrounds,
/// shades, the groups that hold pinned elements).
void Stretch(GameObject& element);

/// An icon drawn by the sprite atlas (a sprite word: "coin", "gear", "gift", ...); it lets
/// touches through.
Image& UiIcon(World& world, std::string name, Transform& parent, Vec2 pos, float size,
              std::string sprite, Vec4 color = kUiInk);

}  // namespace hf::game
