#pragma once
// The fixed boss scene list of the first play-through, as data: 30 scene names in play order.
// The order is not numeric on purpose (entry 28 is "NewBossLevel30", entry 29 "NewBossLevel29").

#include <string>
#include <vector>

namespace hf::game {

class BossLevelListSO {
public:
    BossLevelListSO();

    std::vector<std::string> BossLevels;

    /// Writes every entry to the development log, one line each.
    void PrintAll() const;
};

}  // namespace hf::game
