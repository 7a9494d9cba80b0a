// The challenge notice shows its children only for a while after each "Appear".

#include <gtest/gtest.h>

#include <string>

#include "game/presentation/NotificationAppear.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are initialised in declaration order, so world must stay first: root and title are
// created from it. Title is a child of root, and its active flag tells whether the notice is
// showing.
struct Banner {
    World world;
    GameObject& root = world.CreateObject("Notification");
    GameObject& title = world.CreateObject("Title", &root.transform());
};

TEST(NotificationAppearTest, HiddenUntilAppearThenShownForItsTimeAndAgainOnTheNextNotice) {
    Banner b;
    auto& anim = b.root.AddComponent<Animator>();
    auto& appear = b.root.AddComponent<NotificationAppear>();
    appear.showSeconds = 1.0f;
    b.world.Step(kFrame);
    EXPECT_FALSE(b.title.activeSelf());
    EXPECT_TRUE(b.root.activeSelf());  // the controller on the banner keeps listening

    anim.SetTrigger("Appear");
    b.world.Step(kFrame);
    EXPECT_TRUE(b.title.activeSelf());
    for (int i = 0; i < 30; ++i) b.world.Step(kFrame);
    // A second notice while up starts the time over.
    anim.SetTrigger("Appear");
    // By the end of this loop 81 frames, about 1.35 s, have passed since the first trigger but
    // only 50, about 0.83 s, since the second. With showSeconds at 1, the title is still up only
    // if the second trigger restarted the time.
    for (int i = 0; i < 50; ++i) b.world.Step(kFrame);
    EXPECT_TRUE(b.title.activeSelf());
    for (int i = 0; i < 40; ++i) b.world.Step(kFrame);
    EXPECT_FALSE(b.title.activeSelf());
}

TEST(NotificationAppearTest, AnAppearBeforeTheFirstFrameStillShows) {
    Banner b;
    auto& anim = b.root.AddComponent<Animator>();
    b.root.AddComponent<NotificationAppear>();
    anim.SetTrigger("Appear");
    // The trigger is already set when the component gets its first frame, so the initial hiding
    // must not swallow it.
    b.world.Step(kFrame);
    b.world.Step(kFrame);
    EXPECT_TRUE(b.title.activeSelf());
}

TEST(NotificationAppearTest, WithoutAnAnimatorItLogsOnceAndStaysHidden) {
    LogCapture log;
    Banner b;
    b.root.AddComponent<NotificationAppear>();
    // Three frames, so an error logged on every frame would count 3 instead of 1.
    for (int i = 0; i < 3; ++i) b.world.Step(kFrame);
    EXPECT_FALSE(b.title.activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace hf::game
