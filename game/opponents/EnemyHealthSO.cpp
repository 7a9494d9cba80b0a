#include "game/opponents/EnemyHealthSO.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hf::game {

namespace {

/// Rows come in runs that share their values; level 40 breaks the 36-40 run with a boss of 100.
struct Run {
    std::int32_t firstLevel, lastLevel, enemy1, enemy2, enemy3, boss;
};

constexpr Run kRuns[] = {
    {1, 5, 6, 10, 16, 24},     {6, 10, 10, 14, 20, 45},   {11, 15, 15, 24, 30, 50},
    {16, 20, 16, 26, 32, 60},  {21, 25, 18, 28, 34, 64},  {26, 30, 22, 30, 36, 80},
    {31, 35, 25, 30, 38, 80},  {36, 39, 28, 32, 40, 90},  {40, 40, 28, 32, 40, 100},
    {41, 45, 30, 35, 42, 100}, {46, 50, 32, 36, 44, 100}, {51, 51, 35, 40, 45, 100},
};

}  // namespace

EnemyHealthSO::EnemyHealthSO() {
    EnemyHealthsList.reserve(kRowCount);
    for (const Run& run : kRuns) {
        for (std::int32_t level = run.firstLevel; level <= run.lastLevel; ++level) {
            EnemyHealthsList.emplace_back(level, run.enemy1, run.enemy2, run.enemy3, run.boss);
        }
    }
}

const EnemyHealthDictionary& EnemyHealthSO::RowForLevel(std::int32_t storedLevel) const {
    // The stored level is never below 1 in a sound save; a damaged one must not index before the
    // table, so it is clamped to the first row like the last row caps the top. The step below 1
    // is taken in 64 bits: the lowest 32-bit value is a possible damaged save.
    const std::int64_t index =
        std::clamp<std::int64_t>(std::int64_t{storedLevel} - 1, 0, kRowCount - 1);
    return EnemyHealthsList[static_cast<std::size_t>(index)];
}

void EnemyHealthSO::PrintAll() const {
    for (const auto& row : EnemyHealthsList) Log::Info(row.levelNo);
}

}  // namespace hf::game
