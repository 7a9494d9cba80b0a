/*
 * Logs the boss scene names in list order; an empty list writes nothing.
 */
#include "game/flow/BossLevelListSO.h"

#include "platform/core/Log.h"

namespace hf::game {

void BossLevelListSO::PrintAll() const {
    for (const std::string& name : BossLevels) Log::Info(name);
}

}  // namespace hf::game
