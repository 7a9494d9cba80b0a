/*
 * Moves the camera's framing factors on with each enemy death, through a subscription held only
 * while the component is enabled. Start finds the CameraFollow and applies entry 0; StageStep then
 * counts deaths up to 2 and hands the new index to Apply.
 */
#include "game/presentation/UpdateOffsetCamera.h"

#include "game/opponents/Enemy.h"
#include "game/presentation/CameraFollow.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void UpdateOffsetCamera::Start() {
    cameraFollow = gameObject().GetComponent<CameraFollow>();
    Apply(0);
}

void UpdateOffsetCamera::OnEnable() {
    Enemy::OnDie(world()).Subscribe(this, [this] { StageStep(); });
}

void UpdateOffsetCamera::OnDisable() { Enemy::OnDie(world()).Unsubscribe(this); }

void UpdateOffsetCamera::StageStep() {
    if (counter == 2) return;
    const std::int32_t before = counter;
    ++counter;
    // Only the step from 1 to 2 can wait. The counter has already moved to 2 by then, so a further
    // death during the wait returns early and schedules nothing more.
    if (before == 1 && selectWait) {
        Invoke([this] { Apply(counter); }, waitTime);
    } else {
        Apply(counter);
    }
}

void UpdateOffsetCamera::Apply(std::int32_t entry) {
    if (cameraFollow == nullptr) return;
    const auto i = static_cast<std::size_t>(entry);
    // A stage past the end of the lists (level files give three) leaves the factors as they were.
    if (entry < 0 || i >= offsetsX.size() || i >= offsetsZ.size()) {
        Log::Warning("UpdateOffsetCamera: no framing factors for stage ", entry, " on '",
                     gameObject().name(), "'");
        return;
    }
    cameraFollow->offsetX = offsetsX[i];
    cameraFollow->offsetZ = offsetsZ[i];
}

}  // namespace hf::game
