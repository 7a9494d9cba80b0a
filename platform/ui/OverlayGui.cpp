/*
 * Records overlay buttons as they are called and answers at once whether a tap hit them. The first
 * Button call of a frame clears the older records; a frame without buttons clears nothing, so both
 * readers compare frame numbers themselves.
 */
#include "platform/ui/OverlayGui.h"

#include "platform/engine/TouchInput.h"
#include "platform/engine/World.h"

namespace hf {

void OverlayGui::StartFrameIfNew() {
    const std::int64_t now = world_->time().frameCount;
    if (frame_ == now) return;
    frame_ = now;
    commands_.clear();
    tookClick_ = false;
}

bool OverlayGui::Button(UiRect pixels, SpriteId image, std::string label) {
    StartFrameIfNew();
    commands_.push_back({pixels, std::move(image), std::move(label)});
    const TouchInput& input = world_->Module<TouchInput>();
    const bool hit = input.ended() && pixels.Contains(input.pressPosition()) &&
                     pixels.Contains(input.position());
    // Only set here, so a later button that misses keeps an earlier hit.
    if (hit) tookClick_ = true;
    return hit;
}

const std::vector<OverlayGui::Command>& OverlayGui::commands() const {
    static const std::vector<Command> kNone;
    // Recorded in the frame that just ran (the frame counter has moved on) or in this one.
    const std::int64_t now = world_->time().frameCount;
    // Buttons recorded in frame 10 are returned during frames 10 and 11, and no longer in 12.
    return (frame_ == now || frame_ == now - 1) ? commands_ : kNone;
}

bool OverlayGui::tookClickThisFrame() const {
    return frame_ == world_->time().frameCount && tookClick_;
}

}  // namespace hf
