/*
 * Passes the world's frame and object-destroyed hooks to one TweenStore, held by shared_ptr
 * because the store builds its handles from weak references to itself.
 */
#include "platform/tween/TweenWorld.h"

#include "platform/tween/TweenStore.h"

namespace hf {

TweenWorld::TweenWorld(World& world) : world_(&world), store_(std::make_shared<TweenStore>()) {}

TweenWorld::~TweenWorld() = default;

void TweenWorld::FrameUpdate(World& world) { store_->Step(world.time().deltaTime); }

void TweenWorld::OnObjectDestroyed(GameObject& object) { store_->ObjectDestroyed(object); }

std::size_t TweenWorld::activeCount() const { return store_->ActiveCount(); }

}  // namespace hf
