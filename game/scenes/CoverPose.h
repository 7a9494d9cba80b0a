#pragma once
// Where the character's head is: crouched behind cover, or leaning out to the side the shooting
// pose asks for. The pose comes from the character's animation parameters ("right", "left",
// "LeanShoot"), which the player controller sets each frame; the head collider ("playerHead")
// follows them, so an enemy's line of fire meets the head only while the player leans out.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
}

namespace hf::game {

class CoverPose : public Behaviour {
public:
    /// Head positions in the character's own frame.
    static constexpr Vec3 kCover{0.0f, 0.9f, 0.0f};
    static constexpr Vec3 kLeanRight{0.9f, 1.6f, 0.0f};
    static constexpr Vec3 kLeanLeft{-0.9f, 1.6f, 0.0f};
    /// Over a low cover (the "LeanShoot" pose).
    static constexpr Vec3 kLeanUp{0.0f, 1.6f, 0.3f};

    /// The head collider moved by the pose (a child of the character).
    Ref<Transform> head;

    void Start() override;
    /// After the controller's Update, so the physics step that follows sees this frame's pose.
    void LateUpdate() override;

    /// The head position for a set of pose parameters.
    static Vec3 HeadFor(bool right, bool left, bool leanShoot);

private:
    Animator* anim_ = nullptr;
};

}  // namespace hf::game
