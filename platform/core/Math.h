#pragma once
// Vector and rotation types of the engine. Left-handed, Y up, forward is +Z: a rotation's
// forward is rotation * (0, 0, 1), its right is rotation * (1, 0, 0).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

inline Quat IdentityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (pitch about X, yaw about
/// Y, roll about Z; the level files give only the yaw).
Quat EulerDegrees(float x, float y, float z);
inline Quat EulerDegrees(Vec3 e) { return EulerDegrees(e.x, e.y, e.z); }
/// The inverse of EulerDegrees, each angle in [0, 360).
Vec3 ToEulerDegrees(Quat q);

/// Rotation whose forward points along `direction` with the given up; identity for a zero
/// direction.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);

}  // namespace hf
