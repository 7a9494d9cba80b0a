#pragma once
// Walks the character along the level's fixed path: one path tween built on the first move,
// paused at the middle stop (`wayTwo`) and run on to the end, turning the character to a set
// heading at each waypoint. Each kill resumes it through StartPath.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"

namespace hf {
class Animator;
}

namespace hf::game {

class PlayerController;

class PlayerMovement : public Behaviour {
public:
    /// The turn at each waypoint, in game seconds.
    static constexpr float kTurnSeconds = 0.35f;
    /// Curve samples per path segment.
    static constexpr int kPathResolution = 10;

    /// Waypoint number of the middle stop.
    std::int32_t wayTwo = 2;
    float pathDuration = 30.0f;
    /// The transform moved along the path; the own transform when empty.
    Ref<Transform> target;
    PathType pathType = PathType::CatmullRom;
    /// The path's points, in walking order.
    std::vector<Ref<Transform>> pathObjects;
    /// Per waypoint number, the heading: only y is used, degrees about the vertical axis.
    std::vector<Vec2> rotationsOnPoints;
    /// World positions of pathObjects, read once when the path is built.
    std::vector<Vec3> waypoints;
    Tween t;
    /// The path tween has not been built yet.
    bool stageControl = true;
    PlayerController* playerController = nullptr;
    Animator* anim = nullptr;

    void Start() override;

    /// Starts or resumes walking.
    void StartPath();
    /// The path tween reached waypoint `waypointIndex` (0 is the start, 1 to N the points).
    void onCheckPointCallback(int waypointIndex);

private:
    void TakeReferences();
    void Stand();
    /// 1 when the character stood on the first path point as the path was built.
    int indexOffset_ = 0;
};

}  // namespace hf::game
