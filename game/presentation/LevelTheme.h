#pragma once
// The scenery a level is drawn in: sky, sun, ambient light, fog, the ground's colour and pattern
// and what its covers look like. Level data names a theme by its `theme` field; a level without
// one takes the theme its place in the scene list gives, so scenery changes every few levels.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/engine/Renderable.h"

namespace hf::game {

struct LevelTheme {
    std::string_view name;
    Vec3 skyTop, horizon;
    Vec3 sunColor;
    float sunPitch;  ///< degrees above the horizon the sun shines down from
    Vec3 skyAmbient, groundAmbient;
    Vec3 ground;
    SurfacePattern groundPattern;
    /// Cover up to waist height, and taller cover.
    MeshKind lowCover, tallCover;
    Vec3 lowColor, tallColor;
    SurfacePattern lowPattern, tallPattern;
    float fogStart, fogEnd;
};

/// Every theme, in the order the built-in choice cycles through them.
std::span<const LevelTheme> LevelThemes();
/// The theme of that name; nullptr when there is none.
const LevelTheme* FindLevelTheme(std::string_view name);
/// The theme of a level without one: levels of the same four build indexes share one.
const LevelTheme& ThemeForBuildIndex(int buildIndex);

}  // namespace hf::game
