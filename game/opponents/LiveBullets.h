#pragma once
// The opponents' bullets in flight in one world, as a player sees them: taken from the pool and
// fired, until one lands on a wall, is caught or goes back to the pool. Anything that has to know
// what is flying at the player (the bots, the presentation) reads this list instead of walking
// the scene's objects.

#include <vector>

#include "platform/engine/World.h"

namespace hf::game {

class LiveBullets : public WorldModule {
public:
    /// The list of `world` (created on first use).
    static LiveBullets& Of(World& world) { return world.Module<LiveBullets>(); }

    /// A bullet was fired; adding one already listed changes nothing.
    void Add(GameObject& bullet);
    /// The bullet is no longer in flight (landed, caught, pooled); unlisted ones are ignored.
    void Remove(const GameObject& bullet);
    /// In firing order. A bullet is listed at most once.
    const std::vector<GameObject*>& bullets() const { return bullets_; }

    void OnObjectDestroyed(GameObject& object) override { Remove(object); }

private:
    std::vector<GameObject*> bullets_;
};

}  // namespace hf::game
