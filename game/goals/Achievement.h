#pragma once
// One achievement record: the text id (also the store key of its unlocked flag), the title shown
// in panels and banners, and a longer description. The seven daily challenges are such records.

#include <string>

namespace hf::game {

struct Achievement {
    std::string id;
    std::string title;
    std::string description;
    bool operator==(const Achievement&) const = default;
};

}  // namespace hf::game
