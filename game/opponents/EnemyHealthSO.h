#pragma once
// The enemy health table: 51 rows, one per stored level 1 to 51 (index = level - 1); later levels
// use the last row.

#include <cstdint>
#include <vector>

#include "game/opponents/EnemyHealthDictionary.h"

namespace hf::game {

class EnemyHealthSO {
public:
    static constexpr std::int32_t kRowCount = 51;

    /// Fills the 51 rows in ascending level order.
    EnemyHealthSO();

    std::vector<EnemyHealthDictionary> EnemyHealthsList;

    /// The row for a stored level: level 1 and below use row 1, level 51 and above row 51.
    const EnemyHealthDictionary& RowForLevel(std::int32_t storedLevel) const;
    /// Development aid: one log line per row with its level number.
    void PrintAll() const;
};

}  // namespace hf::game
