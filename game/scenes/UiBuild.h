#pragma once
// The interface pieces the scene prefabs build their panels from: a rect-transform element, a
// plain image, a text and a labelled button. Positions are reference units from the parent's
// centre; every piece is created under `parent` in the world's current scene.

#include <string>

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

/// The text box of a label when the caller names none.
inline constexpr Vec2 kUiTextBox{400.0f, 80.0f};
/// The colour of the game's tappable buttons.
inline constexpr Vec4 kUiButtonColor{0.95f, 0.7f, 0.1f, 1.0f};

/// An interface element of `size` centred at `pos`.
GameObject& UiElement(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size);
/// A plain image of `color`; `takesTouches` makes it stop interface rays (buttons, blockers).
Image& UiImage(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size, Vec4 color,
               bool takesTouches = true);
/// A text in a box of `box`; it lets touches through to whatever lies below.
Text& UiText(World& world, std::string name, Transform& parent, Vec2 pos, std::string text,
             Vec2 box = kUiTextBox);
/// A tappable button: an image of kUiButtonColor with a "Label" text child, then the button.
Button& UiButton(World& world, std::string name, Transform& parent, Vec2 pos, Vec2 size,
                 std::string label, Vec2 labelBox = kUiTextBox);

}  // namespace hf::game
