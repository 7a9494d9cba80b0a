#pragma once
// One row of the enemy health table: the health of the three enemies of a normal level and of the
// boss of a boss level, for one stored level.

#include <cstdint>

namespace hf::game {

struct EnemyHealthDictionary {
    std::int32_t levelNo = 0;
    std::int32_t enemy1 = 0;
    std::int32_t enemy2 = 0;
    std::int32_t enemy3 = 0;
    std::int32_t boss = 0;

    EnemyHealthDictionary() = default;
    EnemyHealthDictionary(std::int32_t level, std::int32_t e1, std::int32_t e2, std::int32_t e3,
                          std::int32_t b)
        : levelNo(level), enemy1(e1), enemy2(e2), enemy3(e3), boss(b) {}
};

}  // namespace hf::game
