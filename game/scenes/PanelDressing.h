#pragma once
// The look shared by the end-of-level panels: a dimmed full-screen backdrop over the level, a
// card the panel's content sits on, a title and a short line under it. Pure decoration: none of
// these pieces takes touches, so the panels' buttons and the taps they get stay as they were.

#include <string>

#include "platform/core/Math.h"

namespace hf {
class Text;
class Transform;
class World;
}  // namespace hf

namespace hf::game {

/// The game's gold: coins, their counters and icons, titles.
inline constexpr Vec4 kPanelGold{1.0f, 0.82f, 0.2f, 1.0f};
/// The red of the lose title.
inline constexpr Vec4 kPanelRed{1.0f, 0.36f, 0.3f, 1.0f};

/// How much a panel's backdrop darkens the level behind it: most panels put the level out of
/// mind; the win panel keeps the dancing character in view.
inline constexpr float kPanelDim = 0.62f;
inline constexpr float kWinDim = 0.28f;

/// Dims the whole screen behind `panel` by `dim` and lays a card of `cardSize` centred at
/// `cardCentre`. Call it before the panel's other children are built: children draw in build
/// order.
void PanelBackdrop(World& world, Transform& panel, Vec2 cardCentre, Vec2 cardSize,
                   float dim = kPanelDim);
/// A large title line in `color` at height `y` of `panel`.
Text& PanelTitle(World& world, std::string name, Transform& panel, float y, std::string text,
                 Vec4 color);
/// A smaller line of plain text at height `y` of `panel`, for what the panel offers.
Text& PanelLine(World& world, std::string name, Transform& panel, float y, std::string text);

}  // namespace hf::game
