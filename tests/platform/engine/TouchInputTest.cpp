// The primary touch: began and ended are true for exactly one frame, whenever the event arrives.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/TouchInput.h"

namespace hf {
namespace {

/// Notes, every Update and LateUpdate, what the touch looked like.
class Watcher : public Behaviour {
public:
    struct Seen {
        bool held, began, ended;
        bool operator==(const Seen&) const = default;
    };
    void Update() override { Note(); }
    void LateUpdate() override { Note(); }
    std::vector<Seen> seen;

private:
    void Note() {
        const auto& in = world().Module<TouchInput>();
        seen.push_back({in.held(), in.began(), in.ended()});
    }
};

struct TouchFixture : ::testing::Test {
    World world;
    TouchInput& input = world.Module<TouchInput>();
    Watcher& watcher = world.CreateObject("watcher").AddComponent<Watcher>();
    using Seen = Watcher::Seen;
    /// Steps one frame and returns what Update saw (LateUpdate must agree).
    Seen Frame() {
        watcher.seen.clear();
        world.Step(0.02f);
        EXPECT_EQ(watcher.seen.size(), 2u);
        EXPECT_EQ(watcher.seen.front(), watcher.seen.back()) << "changed within a frame";
        return watcher.seen.front();
    }
};

TEST_F(TouchFixture, PressHoldRelease) {
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
    input.Press({10, 20});
    EXPECT_EQ(Frame(), (Seen{true, true, false}));
    EXPECT_EQ(Frame(), (Seen{true, false, false}));
    input.Move({30, 40});
    input.Press({35, 45});  // a second press while held only moves
    EXPECT_EQ(Frame(), (Seen{true, false, false}));
    EXPECT_EQ(input.position(), Vec2(35, 45));
    EXPECT_EQ(input.pressPosition(), Vec2(10, 20));
    input.Release();
    EXPECT_EQ(Frame(), (Seen{false, false, true}));
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
    input.Release();  // lifting a lifted finger is nothing
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
}

TEST_F(TouchFixture, TapBetweenTwoFramesIsSeenOnce) {
    Frame();
    input.Press({5, 5});
    input.Release({6, 6});
    EXPECT_EQ(Frame(), (Seen{false, true, true}));
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
    EXPECT_EQ(input.position(), Vec2(6, 6));
}

TEST_F(TouchFixture, PressFedDuringAFrameBelongsToTheNextOne) {
    struct Scripted : Behaviour {
        void Update() override {
            if (time().frameCount == 1) world().Module<TouchInput>().Press({1, 1});
        }
    };
    world.CreateObject("script").AddComponent<Scripted>();
    Frame();                      // frame 0
    const Seen during = Frame();  // frame 1: the press arrives mid-frame
    EXPECT_FALSE(during.began);
    EXPECT_TRUE(Frame().began);   // frame 2
    EXPECT_FALSE(Frame().began);  // frame 3
}

}  // namespace
}  // namespace hf
