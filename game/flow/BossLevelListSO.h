#pragma once
// The boss scene list of the first play-through, as data: scene names in play order, from the
// progression numbers of the world (content/scenes.json's "bossOrder").

#include <string>
#include <vector>

namespace hf::game {

class BossLevelListSO {
public:
    explicit BossLevelListSO(std::vector<std::string> bossLevels)
        : BossLevels(std::move(bossLevels)) {}

    std::vector<std::string> BossLevels;

    /// Writes every entry to the development log, one line each.
    void PrintAll() const;
};

}  // namespace hf::game
