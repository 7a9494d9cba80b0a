#pragma once
// The world's tween facility: owns every tween and steps them once per frame on the scaled
// game clock (after the timed sequences). Tweens die with their target object. Reach it with
// world.Module<TweenWorld>(); the Tweens functions do that for you.

#include <cstddef>
#include <memory>

#include "platform/engine/World.h"

namespace hf {

class TweenStore;

class TweenWorld : public WorldModule {
public:
    explicit TweenWorld(World& world);
    ~TweenWorld() override;

    void FrameUpdate(World& world) override;
    void OnObjectDestroyed(GameObject& object) override;

    /// Tweens and sequences that are still active (children of sequences included).
    std::size_t activeCount() const;

    TweenStore& store() { return *store_; }
    World& world() const { return *world_; }

private:
    World* world_;
    std::shared_ptr<TweenStore> store_;
};

}  // namespace hf
