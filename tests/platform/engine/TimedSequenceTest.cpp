// Timed sequences on the scaled game clock, owned by the behaviour that started them.

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "tests/support/LogExpectations.h"

namespace hf {
namespace {

// Adds no behaviour of its own; it is only an owner for sequences to belong to.
struct Host : Behaviour {};

struct SequenceFixture : ::testing::Test {
    World world;
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    // 50 frames a second at time scale 1.25: 0.025 game seconds a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

// At 0.025 a frame the looping 0.1 wait takes 4 frames, so shots fall on frames 4 and 8 and reach
// 10 by frame 40. If each repeat lost one frame, a lap would take 5 and only 8 shots would fit.
TEST_F(SequenceFixture, WaitsRunOnTheScaledClockAndLoopsRepeat) {
    world.time().timeScale = 1.25f;
    int shots = 0;
    bool armed = false;
    host.StartSequence().Wait(0.2f).Then([&] { armed = true; });
    host.StartSequence().Wait(0.1f).Then([&] { ++shots; }).Loop();
    Frames(7);  // 0.175 game s
    EXPECT_FALSE(armed);
    EXPECT_EQ(shots, 1);
    Frames(1);  // 0.2
    EXPECT_TRUE(armed);
    EXPECT_EQ(shots, 2);
    Frames(32);  // 1.0
    EXPECT_EQ(shots, 10);
}

TEST_F(SequenceFixture, DeactivationStopsAndReactivationDoesNotResume) {
    int fired = 0;
    host.Invoke([&] { ++fired; }, 0.1f);
    host.StartSequence().Wait(0.05f).Then([&] { ++fired; }).Loop();
    // One frame is 0.02 s, short of both delays, so both are still waiting when the object is
    // hidden. The later 20 frames last 0.4 s, enough for either to fire had it resumed.
    Frames(1);
    object.SetActive(false);
    EXPECT_EQ(world.runningSequenceCount(), 0u);
    object.SetActive(true);
    Frames(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(SequenceFixture, ParentDeactivationAndDestroyStopChildSequences) {
    GameObject& child = world.CreateObject("child", &object.transform());
    Host& childHost = child.AddComponent<Host>();
    int fired = 0;
    childHost.Invoke([&] { ++fired; }, 0.05f);
    object.SetActive(false);
    object.SetActive(true);
    // Started after the parent shows again, so this one can be stopped only by the Destroy below,
    // while the first was stopped by the parent's deactivation.
    childHost.Invoke([&] { ++fired; }, 0.05f);
    world.Destroy(child);
    Frames(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(SequenceFixture, ActionsMayStopTheirOwnSequenceOrStartOthers) {
    int ticks = 0;
    int later = 0;
    SequenceId self = 0;
    self = host.StartSequence()
               .Then([&] {
                   ++ticks;
                   // Stopping from inside the action does not cut the action short: the third tick
                   // still reaches the Invoke below, which is why later ends at 3 and not 2. By
                   // then self holds the id, since it is captured by reference.
                   if (ticks == 3) host.StopSequence(self);
                   host.Invoke([&] { ++later; }, 0.0f);
               })
               .WaitFrame()
               .Loop();
    Frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(later, 3);
}

TEST_F(SequenceFixture, LoopWithoutWaitYieldsAFrame) {
    int n = 0;
    // Nothing here waits, so the loop itself must give up the frame; otherwise the first step
    // would never end.
    host.StartSequence().Then([&] { ++n; }).Loop();
    Frames(5);
    EXPECT_EQ(n, 5);
}

TEST_F(SequenceFixture, WaitUntilChecksOncePerFrame) {
    bool open = false;
    int done = 0;
    host.StartSequence().WaitUntil([&] { return open; }).Then([&] { ++done; });
    Frames(3);
    EXPECT_EQ(done, 0);
    // Changed between frames: the next check sees it, and the following action runs in that same
    // frame.
    open = true;
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceFixture, HiddenOwnerStartsNothing) {
    test::ExpectLogLine(LogLevel::Warning,
                        "StartSequence: 'host' is not showing; the sequence does not run");
    object.SetActive(false);
    int fired = 0;
    // Invoke goes through StartSequence, as the warning's text shows. The refused call is not kept
    // for later, so showing the object again fires nothing.
    host.Invoke([&] { ++fired; }, 0.0f);
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace hf
