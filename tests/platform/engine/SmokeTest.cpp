/*
 * Checks that stepping a world keeps its one object.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

TEST(Smoke, WorldSteps) {
    hf::World world;
    world.CreateObject("a");
    world.Step(0.016f);
    EXPECT_EQ(world.objectCount(), 1u);
}
