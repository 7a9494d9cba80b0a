/*
 * Converts between Euler angles, directions and quaternions, in the axis conventions of the
 * header.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace hf {

Quat EulerDegrees(float x, float y, float z) {
    const Quat qx = glm::angleAxis(glm::radians(x), kRight);
    const Quat qy = glm::angleAxis(glm::radians(y), kUp);
    const Quat qz = glm::angleAxis(glm::radians(z), kForward);
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(Quat q) {
    // Inverse of qy * qx * qz (YXZ order).
    const Mat4 m = glm::mat4_cast(q);
    const float m12 = m[2][1];  // row 1, column 2
    float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitch is near 90 or -90 degrees, where yaw and roll turn about the same axis. Roll stays
        // 0 and yaw takes both: pitch 90, yaw 30, roll 10 comes back as yaw 20.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -90 becomes 270.
        if (d < 0.0f) d += 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(Vec3 direction, Vec3 up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return IdentityRotation();
    const Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    // `up` lies along the direction, so another axis must supply the right vector: world up, or
    // forward when the direction is nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace hf
