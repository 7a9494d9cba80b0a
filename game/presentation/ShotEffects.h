#pragma once
// The short flashes that answer shots: a muzzle flash where a bullet leaves its gun and a spark
// where it ends. A fixed set of effect objects made with the level is reused in turn, so a shot
// allocates nothing; the oldest effect is restarted when all are playing. Drawn only.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/World.h"

namespace hf {
class ParticleSystem;
}

namespace hf::game {

class ShotEffects : public WorldModule {
public:
    enum class Kind { MuzzleFlash, Spark };
    /// Seconds each effect plays.
    static constexpr float kFlashSeconds = 0.07f;
    static constexpr float kSparkSeconds = 0.22f;

    /// Makes `count` effects of each kind (call while the level is built).
    void Build(World& world, std::size_t count);
    /// Plays one effect of `kind` at `position`, facing along `facing`.
    void Play(Kind kind, Vec3 position, Vec3 facing);

private:
    struct Slots {
        std::vector<Ref<ParticleSystem>> effects;
        std::size_t next = 0;
    };
    Slots flashes_, sparks_;
};

}  // namespace hf::game
