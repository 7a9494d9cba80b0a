#pragma once
// The progression numbers of the running game: how many normal levels the fixed order has and
// the boss scene list of the first play-through. The front end derives them from the scene list
// file (content/scenes.json: its normal levels and its "bossOrder") and installs them on the
// world (world.Module<Progression>()). A world without installed content uses the built-in
// defaults, which equal the shipped file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace hf::game {

struct ProgressionData {
    /// Normal levels in the fixed order; they fill build indexes 1 to levelCount.
    std::int32_t levelCount = 0;
    /// The boss scenes of the first play-through in play order (entry 0 is played once only).
    std::vector<std::string> bossLevels;

    /// The boss list's length; also the exclusive upper bound of a random run's number.
    std::int32_t bossLevelCount() const { return static_cast<std::int32_t>(bossLevels.size()); }
};

/// The built-in numbers: 120 normal levels and the shipped boss order of 30 scenes.
const ProgressionData& DefaultProgression();

class Progression : public WorldModule {
public:
    void Install(ProgressionData data) {
        data_ = std::move(data);
        installed_ = true;
    }
    const ProgressionData& data() const { return installed_ ? data_ : DefaultProgression(); }

    /// The installed numbers of `world`, or the built-in defaults when none are installed.
    static const ProgressionData& Of(const World& world) {
        const Progression* installed = world.FindModule<Progression>();
        return installed != nullptr ? installed->data() : DefaultProgression();
    }

private:
    ProgressionData data_;
    bool installed_ = false;
};

}  // namespace hf::game
