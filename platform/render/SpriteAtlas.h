#pragma once
// The interface's sprite images, drawn in code: one 8-bit coverage atlas of simple shapes (coin,
// key, lock, weapon, button, circle, close cross, star, tick and the menu icons), tinted by each
// image's colour. A
// sprite name (as the scene's builder gave it) picks its shape by the words it contains; a name
// that matches none draws as a plain rectangle. CPU only; the renderer uploads `pixels`.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

enum class SpriteShape : std::uint8_t {
    None,  // a plain rectangle
    Button,
    Circle,
    Coin,
    Key,
    Lock,
    Weapon,
    Close,
    Star,
    Tick,
    Gear,
    Shop,
    Calendar,
    Quest,
    Gift,
    Play,
    Pause,
    Sound,
    Music,
    Vibration,
    Motion,
    Hand,
    Count
};

/// The shape for a sprite name: "coin" -> Coin, "key" -> Key, "lock"/"padlock" -> Lock, weapon
/// words ("gun", "weapon", "pistol", "rifle", "shotgun", "uzi", "sniper") -> Weapon, "close"/"x"
/// words -> Close, "star" -> Star, "tick"/"check" -> Tick, "circle"/"round"/"dot" -> Circle,
/// "gear"/"setting" -> Gear, "shop"/"bag" -> Shop, "calendar" -> Calendar, "quest"/"flag" -> Quest,
/// "gift"/"short" -> Gift, "pause" -> Pause, "play" -> Play, "sound"/"speaker" -> Sound,
/// "music"/"note"
/// -> Music, "vibrat" -> Vibration, "motion" -> Motion, "hand"/"finger" -> Hand,
/// "button"/"btn"/"panel"/"frame" -> Button; case is ignored; the first listed match wins.
SpriteShape ShapeForSprite(std::string_view name);

class SpriteAtlas {
public:
    static constexpr int kCell = 96;
    static constexpr int kColumns = 6;
    static constexpr int kWidth = kCell * kColumns;
    static constexpr int kHeight = kCell * 4;

    SpriteAtlas();
    /// Coverage, kWidth x kHeight, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The shape's cell as UVs of this atlas (top left, bottom right); an empty box for None.
    void Uv(SpriteShape shape, Vec2& uvMin, Vec2& uvMax) const;
    /// Coverage 0..255 at a point of the shape's cell, u and v from 0 to 1 (v down).
    std::uint8_t Coverage(SpriteShape shape, float u, float v) const;

private:
    std::vector<std::uint8_t> pixels_;
};

}  // namespace hf
