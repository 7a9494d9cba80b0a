/*
 * Holds a fixed table of scenery records and looks them up by name or by build index. The table
 * lasts as long as the program, so the spans, pointers and references handed out stay valid and
 * callers own nothing. Its rows are filled by position and must follow the field order of
 * LevelTheme: swapping two neighbouring colours would still compile. Reordering the rows changes
 * which scenery a build index gets, but not what a name finds.
 */
#include "game/presentation/LevelTheme.h"

#include <array>

namespace hf::game {

namespace {

// Flat, saturated colours under a warm sun; the ambient pair keeps shadowed sides readable.
constexpr std::array<LevelTheme, 6> kThemes{{
    {"yard",
     {0.32f, 0.58f, 0.92f},
     {0.78f, 0.88f, 0.97f},
     {1.0f, 0.94f, 0.82f},
     52.0f,
     {0.50f, 0.56f, 0.66f},
     {0.36f, 0.34f, 0.30f},
     {0.45f, 0.68f, 0.33f},
     SurfacePattern::Grass,
     MeshKind::Sandbags,
     MeshKind::Box,
     {0.76f, 0.66f, 0.46f},
     {0.72f, 0.70f, 0.66f},
     SurfacePattern::Plain,
     SurfacePattern::Tiles,
     22.0f,
     60.0f},
    {"rooftop",
     {0.25f, 0.45f, 0.85f},
     {0.86f, 0.82f, 0.86f},
     {1.0f, 0.92f, 0.80f},
     45.0f,
     {0.50f, 0.52f, 0.62f},
     {0.34f, 0.32f, 0.33f},
     {0.56f, 0.55f, 0.58f},
     SurfacePattern::Tiles,
     MeshKind::Crate,
     MeshKind::Box,
     {0.80f, 0.58f, 0.32f},
     {0.80f, 0.42f, 0.30f},
     SurfacePattern::Boards,
     SurfacePattern::Tiles,
     22.0f,
     60.0f},
    {"snow",
     {0.42f, 0.60f, 0.86f},
     {0.90f, 0.93f, 0.98f},
     {1.0f, 0.97f, 0.93f},
     35.0f,
     {0.58f, 0.64f, 0.76f},
     {0.52f, 0.54f, 0.60f},
     {0.90f, 0.92f, 0.96f},
     SurfacePattern::Snow,
     MeshKind::Crate,
     MeshKind::Box,
     {0.62f, 0.44f, 0.30f},
     {0.55f, 0.62f, 0.72f},
     SurfacePattern::Boards,
     SurfacePattern::Tiles,
     18.0f,
     52.0f},
    {"harbour",
     {0.28f, 0.24f, 0.48f},
     {0.98f, 0.66f, 0.48f},
     {1.0f, 0.72f, 0.50f},
     22.0f,
     {0.46f, 0.42f, 0.58f},
     {0.30f, 0.26f, 0.30f},
     {0.50f, 0.42f, 0.36f},
     SurfacePattern::Planks,
     MeshKind::Barrel,
     MeshKind::Crate,
     {0.20f, 0.50f, 0.70f},
     {0.85f, 0.35f, 0.25f},
     SurfacePattern::Plain,
     SurfacePattern::Boards,
     18.0f,
     55.0f},
    {"desert",
     {0.35f, 0.60f, 0.90f},
     {0.98f, 0.90f, 0.74f},
     {1.0f, 0.93f, 0.78f},
     60.0f,
     {0.58f, 0.56f, 0.56f},
     {0.48f, 0.40f, 0.30f},
     {0.90f, 0.76f, 0.52f},
     SurfacePattern::Ripples,
     MeshKind::Sandbags,
     MeshKind::Box,
     {0.80f, 0.70f, 0.50f},
     {0.86f, 0.66f, 0.46f},
     SurfacePattern::Plain,
     SurfacePattern::Tiles,
     24.0f,
     64.0f},
    {"park",
     {0.30f, 0.62f, 0.88f},
     {0.80f, 0.93f, 0.90f},
     {1.0f, 0.95f, 0.86f},
     48.0f,
     {0.50f, 0.58f, 0.60f},
     {0.32f, 0.36f, 0.28f},
     {0.40f, 0.62f, 0.40f},
     SurfacePattern::Grass,
     MeshKind::Crate,
     MeshKind::Box,
     {0.78f, 0.56f, 0.34f},
     {0.62f, 0.66f, 0.70f},
     SurfacePattern::Boards,
     SurfacePattern::Tiles,
     22.0f,
     60.0f},
}};

}  // namespace

// A view of the table itself, not a copy; its length follows the array.
std::span<const LevelTheme> LevelThemes() { return kThemes; }

// Compares names exactly, case included, so "Snow" does not find "snow". Callers must check for
// nullptr before using the result.
const LevelTheme* FindLevelTheme(std::string_view name) {
    for (const LevelTheme& t : kThemes) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const LevelTheme& ThemeForBuildIndex(int buildIndex) {
    // Indexes 1 to 4 give step 0 and 5 to 8 give step 1. Zero and negative indexes also give step
    // 0, so the cast below never sees a negative number.
    const int step = (buildIndex < 1 ? 0 : buildIndex - 1) / 4;
    // Wraps past the last row: index 24 gives step 5, "park", and index 25 gives step 6, which is
    // "yard" again.
    return kThemes[static_cast<std::size_t>(step) % kThemes.size()];
}

}  // namespace hf::game
