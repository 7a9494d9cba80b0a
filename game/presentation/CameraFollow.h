#pragma once
// The camera's following and framing: it follows the character from behind and to the side at an
// offset that adapts to where the current enemy stands, keeps turning towards that enemy, turns to
// the character while the win panel shows, and flies to the shop view while the shop (or the
// daily-quest panel) is open. Runs after every per-frame update.
//
// The follow and offset factors are applied per frame, not scaled by the frame time, so their
// speed depends on the frame rate (held at 60 by FPSFix).
//
// The follow rules place the rig; the camera is shown from the nearest place to it that is sound
// among the level's walls (CameraSight): pulled in towards the character at once when a wall
// stands between them, and risen over the cover that would hide the target's head. In boss levels
// the rig frames the boss the player controller fights.

#include <optional>
#include <vector>

#include "game/presentation/CameraSight.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/physics/CollisionGeometry.h"

namespace hf::game {

class Opponent;
class PlayerController;

class CameraFollow : public Behaviour {
public:
    /// The character: the object tagged "Player", found at start.
    Ref<Transform> target;
    /// The current enemy (the player controller's); in boss levels its boss, else what the scene
    /// set.
    Ref<Transform> enemyTarget;
    float smoothSpeed = 0.125f;
    /// Distance from the character to the current enemy.
    float distance = 0.0f;
    /// Camera position relative to the character; y is set to offsetY at start.
    Vec3 offset{0.0f, 1.2f, -3.0f};
    /// The object tagged "WinPanel", found on creation.
    Ref<Transform> WinPanel;
    /// The object named "ShopCamPosition": position and rotation of the shop view. The scene
    /// places it in front of the character; each opening moves it to where the whole figure
    /// shows under the shop's grid and no wall stands in the way (CameraSight::ShopView).
    Ref<Transform> shopCamPosition;
    /// Side framing factor (a divisor).
    float offsetX = 2.1f;
    /// Depth framing factor (a multiplier).
    float offsetZ = 0.85f;
    /// Camera height above the character.
    float offsetY = 1.2f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// The offset x and z the framing drives towards for a character and an enemy (`distance`
    /// apart); an axis keeps `current` where the division has no meaning (zero distance or a
    /// zero divisor).
    static Vec2 FramingTarget(Vec3 character, Vec3 enemy, float distance, float offsetX,
                              float offsetZ, Vec2 current);

    /// Where the follow rules put the camera in the last frame, before the walls had their say.
    Vec3 rigPosition() const { return rig_; }

private:
    /// Shows the rig from where the walls allow, easing rises and releases over `dt`.
    Vec3 Sight(Vec3 character, Vec3 rig, Opponent* opponent, float dt);

    Ref<PlayerController> player_;
    /// The level's walls as placed at start (they never move).
    std::vector<physics::WorldShape> walls_;
    Vec3 rig_{0.0f};
    /// Where the camera was last put, to tell a move by someone else (the shop view) from its own.
    Vec3 shown_{0.0f};
    bool placed_ = false;
    /// From the character towards the shop view as the scene placed it: the view's front.
    Vec3 shopFront_{0.0f, 0.0f, 1.0f};
    bool shopping_ = false;
    /// Where the win shows the dance from, placed as the win panel comes up.
    std::optional<CameraSight::View> winView_;
    float lift_ = 0.0f;
    float reach_ = 1.0f;
};

}  // namespace hf::game
