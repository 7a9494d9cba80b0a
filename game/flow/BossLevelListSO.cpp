#include "game/flow/BossLevelListSO.h"

#include "platform/engine/Log.h"

namespace hf::game {

BossLevelListSO::BossLevelListSO() {
    static constexpr int kOrder[] = {1,  16, 5,  17, 9,  18, 2,  19, 6,  20, 7,  21, 4,  22, 8,
                                     23, 10, 24, 11, 25, 3,  12, 26, 13, 27, 14, 28, 15, 30, 29};
    BossLevels.reserve(std::size(kOrder));
    for (int n : kOrder) BossLevels.push_back("NewBossLevel" + std::to_string(n));
}

void BossLevelListSO::PrintAll() const {
    for (const std::string& name : BossLevels) Log::Info(name);
}

}  // namespace hf::game
