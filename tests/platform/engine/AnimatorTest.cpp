// Animation parameters: what the renderer and the tests read back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"

namespace hf {
namespace {

struct AnimatorFixture : ::testing::Test {
    World world;
    // Initialised from world, so it must stay declared after it. The world owns the animator, and
    // this is only a reference to it.
    Animator& anim = world.CreateObject("character").AddComponent<Animator>();
};

// A trigger is a flag plus a count. Consuming or resetting clears the flag, while the count keeps
// every SetTrigger call, so tests can still see a trigger that was already used.
TEST_F(AnimatorFixture, TriggerIsCountedAndConsumedOnce) {
    EXPECT_FALSE(anim.ConsumeTrigger("die"));
    anim.SetTrigger("die");
    anim.SetTrigger("die");  // raised twice before the pose reacts: one reaction, two calls
    EXPECT_TRUE(anim.IsTriggerSet("die"));
    EXPECT_TRUE(anim.ConsumeTrigger("die"));
    EXPECT_FALSE(anim.ConsumeTrigger("die"));
    EXPECT_FALSE(anim.IsTriggerSet("die"));
    EXPECT_EQ(anim.triggerCount("die"), 2);

    anim.SetTrigger("win");
    anim.ResetTrigger("win");
    EXPECT_FALSE(anim.ConsumeTrigger("win"));
    EXPECT_EQ(anim.triggerCount("win"), 1);
    EXPECT_EQ(anim.triggerCount("never"), 0);
}

TEST_F(AnimatorFixture, ParametersAreKeptApartByNameAndType) {
    anim.SetBool("walk", true);
    anim.SetInteger("DanceSelectId", 4);
    // The bool and the float share the name walk but not a value: setting the bool to false below
    // leaves the float at 0.5.
    anim.SetFloat("walk", 0.5f);
    anim.SetBool("walk", false);
    EXPECT_FALSE(anim.GetBool("walk"));
    EXPECT_FLOAT_EQ(anim.GetFloat("walk"), 0.5f);
    EXPECT_EQ(anim.GetInteger("DanceSelectId"), 4);
    EXPECT_FALSE(anim.GetBool("attack"));
    EXPECT_EQ(anim.GetInteger("missing"), 0);
}

TEST_F(AnimatorFixture, LayerWeightsClampAndBadLayersAreIgnored) {
    // Unset weights read as 1 for layer 0 and 0 for the others.
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(3), 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {nan, 0.0f}};
    for (const Case& c : cases) {
        anim.SetLayerWeight(2, c.in);
        EXPECT_FLOAT_EQ(anim.GetLayerWeight(2), c.out) << c.in;
    }
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0.0f);
    LogCapture log;
    anim.SetLayerWeight(-1, 1.0f);
    anim.SetFloat("speed", nan);
    // One warning for the negative layer and one for the NaN value. The rejected float is not
    // stored, so it still reads as 0.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 0.0f);
}

}  // namespace
}  // namespace hf
