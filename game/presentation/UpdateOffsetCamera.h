#pragma once
// Changes the camera's framing factors at each stage of a level: the first stage uses entry 0 of
// both arrays, the second entry 1 from the first kill on, the third entry 2 from the second kill
// on (after `waitTime` when `selectWait` is set). Lives on the camera beside CameraFollow.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace hf::game {

class CameraFollow;

class UpdateOffsetCamera : public Behaviour {
public:
    CameraFollow* cameraFollow = nullptr;
    bool selectWait = false;
    /// Game seconds before the third stage's factors apply, when `selectWait` is set.
    float waitTime = 0.0f;
    /// One entry per stage (3 used).
    std::vector<float> offsetsX;
    std::vector<float> offsetsZ;
    /// The stage whose factors are applied.
    std::int32_t counter = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// An enemy died: moves on to the next stage's factors (none after the third stage).
    void StageStep();

private:
    void Apply(std::int32_t entry);
};

}  // namespace hf::game
