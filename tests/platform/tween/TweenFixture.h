#pragma once
// A bare world for the tween tests: frames of a chosen length, objects placed where asked.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenWorld.h"
#include "platform/tween/Tweens.h"

namespace hf::test {

struct TweenFixture : ::testing::Test {
    TweenFixture() { Log::SetStderrEnabled(false); }
    ~TweenFixture() override { Log::SetStderrEnabled(true); }

    Transform& Make(Vec3 at = Vec3(0.0f), std::string name = "target") {
        Transform& t = world.CreateObject(std::move(name)).transform();
        t.SetPosition(at);
        return t;
    }
    /// `count` frames of `seconds` each (wall clock; scaled by the world's timeScale).
    void Frames(int count, float seconds = 0.125f) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }

    World world;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Angle in degrees between two rotations.
inline float AngleBetween(Quat a, Quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace hf::test
