/*
 * Forwards a component's requests to the object that owns it and, through that object, to the
 * world. The accessors dereference owner_, which GameObject::Attach fills in after construction,
 * so a component's constructor must not call them.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace hf {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const GameTime& Component::time() const { return owner_->world().time(); }
Services& Component::services() const { return owner_->world().services(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no owner, a hidden object or an unfinished build, only the flag changes. For a hidden
    // object, RefreshShowing hands the component to AwakeAndEnable once it shows.
    if (owner_ == nullptr || !owner_->activeInHierarchy() || owner_->inBuild_) return;
    if (enabled) {
        owner_->world().AwakeAndEnable(*this);
    } else {
        owner_->world().Disable(*this);
    }
}

SequenceBuilder Component::StartSequence() { return world().StartSequence(*this); }

SequenceId Component::Invoke(std::function<void()> action, float seconds) {
    return StartSequence().Wait(seconds).Then(std::move(action)).id();
}

void Component::StopSequence(SequenceId id) { world().StopSequence(id); }
void Component::StopAllSequences() { world().StopSequencesOf(*this); }

}  // namespace hf
