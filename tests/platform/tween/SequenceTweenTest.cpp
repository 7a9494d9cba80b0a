// Sequences: yoyo legs that play back, holds between tweens, callbacks on the timeline, and
// sequences that end with what they animate.

#include <vector>

#include "platform/engine/Component.h"
#include "tests/platform/tween/TweenFixture.h"

namespace hf::test {
namespace {

using SequenceTween = TweenFixture;

TEST_F(SequenceTween, YoyoDriftPlaysEachLegBackwards) {
    // An endless back-and-forth drift by a relative offset with in-out-quad easing.
    Transform& t = Make({1, 0, 0});
    Sequence drift = Tweens::NewSequence(world);
    drift.Append(Tweens::Move(t, {0, 0, 2}, 1.0f).SetRelative().SetEase(Ease::InOutQuad));
    drift.SetLoops(-1, LoopType::Yoyo);
    std::vector<float> z;
    for (int i = 0; i < 32; ++i) {
        Frames(1);
        z.push_back(t.position().z);
    }
    // z after each eighth of a second: forward leg, then the same values in reverse.
    EXPECT_NEAR(z[7], 2.0f, 1e-4f);
    EXPECT_NEAR(z[15], 0.0f, 1e-4f);
    EXPECT_NEAR(z[23], 2.0f, 1e-4f);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(z[8 + i], z[6 - i], 1e-4f) << i;
    EXPECT_NEAR(z[1], 2.0f * 0.125f, 1e-4f);  // in-out-quad at a quarter: 2 * 0.25^2
    EXPECT_LT(z[9], z[8]);                    // the second leg heads back
    ExpectNear(t.position() * Vec3(1, 1, 0), {1, 0, 0});
    EXPECT_TRUE(drift.IsPlaying());
}

TEST_F(SequenceTween, ScaleUpHoldAndDown) {
    // The armour vest: grow over 0.3 s, hold 0.3 s, flatten over 0.3 s.
    Transform& vest = Make();
    vest.SetLocalScale(Vec3(0.0f));
    int completed = 0;
    Sequence s = Tweens::NewSequence(world);
    s.Append(Tweens::Scale(vest, Vec3(1, 1, 1), 0.3f))
        .AppendInterval(0.3f)
        .Append(Tweens::Scale(vest, Vec3(0, 0, 1), 0.3f));
    s.OnComplete([&] { ++completed; });
    Frames(3);  // 0.375 s: holding
    ExpectNear(vest.localScale(), Vec3(1.0f));
    Frames(2);  // 0.625 s: shrinking has begun
    EXPECT_LT(vest.localScale().x, 1.0f);
    EXPECT_NEAR(vest.localScale().z, 1.0f, 1e-5f);
    Frames(3);
    ExpectNear(vest.localScale(), {0, 0, 1});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTween, RelativeHalfTurnYoyoComesBack) {
    Transform& key = Make();
    Sequence spin = Tweens::NewSequence(world);
    spin.Append(Tweens::Rotate(key, Vec3(0, 180, 0), 1.0f).SetRelative().SetEase(Ease::Linear));
    spin.SetLoops(-1, LoopType::Yoyo);
    Frames(4);
    EXPECT_LT(AngleBetween(key.rotation(), EulerDegrees(0, 90, 0)), 0.01f);
    Frames(4);
    EXPECT_LT(AngleBetween(key.rotation(), EulerDegrees(0, 180, 0)), 0.01f);
    Frames(2);  // on the way back it turns the same way it came
    EXPECT_LT(AngleBetween(key.rotation(), EulerDegrees(0, 135, 0)), 0.01f);
    Frames(6);
    EXPECT_LT(AngleBetween(key.rotation(), IdentityRotation()), 0.01f);
}

TEST_F(SequenceTween, CallbacksRunInOrderAndMayEndTheSequenceOrStartAnother) {
    Transform& t = Make();
    std::vector<int> calls;
    Sequence s = Tweens::NewSequence(world);
    Tween follow;
    s.AppendCallback([&] { calls.push_back(0); })
        .Append(Tweens::Move(t, {1, 0, 0}, 0.25f).OnComplete([&] { calls.push_back(1); }))
        .AppendCallback([&] {
            calls.push_back(2);
            follow = Tweens::Move(t, {0, 5, 0}, 0.25f).SetRelative();
            s.Kill();
        })
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back(3); });
    Frames(8);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(follow.IsActive());  // it ran to its end
    ExpectNear(t.position(), {1, 5, 0});
}

TEST_F(SequenceTween, RestartLoopsOfARelativeMoveDoNotDrift) {
    Transform& t = Make();
    Sequence s = Tweens::NewSequence(world);
    s.Append(Tweens::Move(t, {1, 0, 0}, 0.5f).SetRelative().SetEase(Ease::Linear)).SetLoops(3);
    Frames(20);
    ExpectNear(t.position(), {1, 0, 0});
}

TEST_F(SequenceTween, OnlyFreshTweensCanBeAppended) {
    LogCapture log;
    Transform& t = Make();
    Tween running = Tweens::Move(t, {1, 0, 0}, 1.0f);
    Frames(1);
    Sequence s = Tweens::NewSequence(world);
    s.Append(running).Append(s);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    Frames(10);
    EXPECT_FALSE(running.IsActive());  // it went on by itself
    ExpectNear(t.position(), {1, 0, 0});
}

/// Counts its slides; a slide's completion uses the behaviour, like the side buttons do.
class Slider : public Behaviour {
public:
    void Start() override {
        Sequence s = Tweens::NewSequence(world());
        s.Append(Tweens::MoveX(transform(), 4.0f, 1.0f)).OnComplete([this] { ++slides; });
    }
    int slides = 0;
};

TEST_F(SequenceTween, EndsWithTheObjectItAnimatesAndCallsNothing) {
    GameObject& button = world.CreateObject("button");
    button.AddComponent<Slider>();
    Frames(2);
    world.Destroy(button);
    Frames(1);
    EXPECT_EQ(world.Module<TweenWorld>().activeCount(), 0u);
    Frames(10);  // a completion now would reach a destroyed behaviour
}

}  // namespace
}  // namespace hf::test
