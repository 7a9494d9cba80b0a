// Single tweens: end values, the scaled clock, delays, loops, punch and shake, and what happens
// when the target dies or the handle outlives everything.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "tests/platform/tween/TweenFixture.h"

namespace hf::test {
namespace {

using TweenBasics = TweenFixture;

// Each case gets a fresh object at (1, 1, 1) and a tween of 0.5 s, so one loop can check both the
// shared life cycle and the end value particular to that kind.
TEST_F(TweenBasics, EachKindReachesItsEndAndCompletesOnce) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<void(const Transform&)> check;
    };
    const std::vector<Case> cases = {
        {"move",
         [](Transform& t) {
             return Tweens::Move(t, {1, 2, 3}, 0.5f);
         },
         [](const Transform& t) {
             ExpectNear(t.position(), {1, 2, 3});
         }},
        {"move x only", [](Transform& t) { return Tweens::MoveX(t, 5.0f, 0.5f); },
         [](const Transform& t) {
             // y and z keep their starting 1: the tween may write only the x axis.
             ExpectNear(t.position(), {5, 1, 1});
         }},
        {"local move",
         [](Transform& t) {
             return Tweens::LocalMove(t, {0, 4, 0}, 0.5f);
         },
         [](const Transform& t) {
             ExpectNear(t.localPosition(), {0, 4, 0});
         }},
        {"scale", [](Transform& t) { return Tweens::Scale(t, 0.25f, 0.5f); },
         [](const Transform& t) { ExpectNear(t.localScale(), Vec3(0.25f)); }},
        {"rotate", [](Transform& t) { return Tweens::Rotate(t, Vec3(0, 135, 0), 0.5f); },
         [](const Transform& t) {
             EXPECT_LT(AngleBetween(t.rotation(), EulerDegrees(0, 135, 0)), 0.01f);
         }},
        {"look at",
         [](Transform& t) {
             // The point differs from the start (1, 1, 1) in z alone, so the direction to it is
             // exactly (0, 0, -1).
             return Tweens::LookAt(t, {1, 1, -4}, 0.5f);
         },
         [](const Transform& t) { ExpectNear(t.forward(), Vec3(0, 0, -1)); }},
        {"relative move",
         [](Transform& t) {
             return Tweens::Move(t, {0, 0, 2}, 0.5f).SetRelative();
         },
         [](const Transform& t) {
             // Relative adds the offset to the start: (1, 1, 1) + (0, 0, 2).
             ExpectNear(t.position(), {1, 1, 3});
         }},
        {"relative half turn",
         [](Transform& t) { return Tweens::Rotate(t, Vec3(0, 180, 0), 0.5f).SetRelative(); },
         [](const Transform& t) { ExpectNear(t.forward(), Vec3(0, 0, -1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make({1, 1, 1});
        // The callback holds a reference to this counter, so the tween has to end within its own
        // pass of the loop.
        int completed = 0;
        Tween tween = c.start(t);
        tween.OnComplete([&] { ++completed; });
        // Three frames are 0.375 s of the 0.5 s. The ten after them run far past the end, so a
        // second completion would show up in the count.
        Frames(3);
        EXPECT_TRUE(tween.IsPlaying());
        Frames(10);
        c.check(t);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenBasics, RunsOnTheScaledGameClock) {
    Transform& t = Make();
    Tweens::Move(t, {8, 0, 0}, 2.0f).SetEase(Ease::Linear);
    world.time().timeScale = 1.25f;  // the game's own speed
    Frames(4);                       // 0.5 s of wall clock
    // 0.5 s of wall clock times 1.25 is 0.625 s of game time, and 0.625 / 2 of the way to 8 is
    // 2.5.
    ExpectNear(t.position(), {2.5f, 0, 0});
    world.time().timeScale = 0.0f;
    // A whole second of frames at time scale 0 must leave the tween where it was.
    Frames(8);
    ExpectNear(t.position(), {2.5f, 0, 0});
}

TEST_F(TweenBasics, DelayWaitsAndTakesTheStartWhenItEnds) {
    Transform& t = Make();
    Tweens::Move(t, {0, 0, 2}, 1.0f).SetRelative().SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.375 s, still inside the 0.5 s delay.
    Frames(3);
    ExpectNear(t.position(), {0, 0, 0});
    t.SetPosition({5, 0, 0});  // moved by someone else while the tween waits
    Frames(2);                 // 0.125 s into the tween
    // x stays at 5 because the start is read when the delay runs out, not when the tween is made;
    // z has gained 2 * 0.125.
    ExpectNear(t.position(), {5, 0, 0.25f});
}

TEST_F(TweenBasics, LoopsRestartOrPlayBack) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;  // x after 1.25 loops
    };
    // After 1.25 loops a restart is a quarter into its second run, 4 * 0.25 = 1, while a yoyo is a
    // quarter of the way back, 4 * 0.75 = 3.
    for (const Case& c : {Case{LoopType::Restart, 1.0f}, Case{LoopType::Yoyo, 3.0f}}) {
        Transform& t = Make();
        Tween tween = Tweens::Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type);
        Frames(10);
        EXPECT_NEAR(t.position().x, c.atOneAndAQuarter, 1e-4f);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        Frames(20);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);  // an odd number of plays ends forwards
    }
}

TEST_F(TweenBasics, KillStopsWhereItIsOrJumpsToTheEnd) {
    Transform& a = Make();
    Transform& b = Make();
    int completed = 0;
    Tween stop =
        Tweens::Move(a, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween finish =
        Tweens::Move(b, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Both tweens are a quarter through, at x = 1, when they are killed.
    Frames(2);
    stop.Kill();
    // Passing true jumps to the end value and runs the completion; the plain kill above does
    // neither, which is why the count is 1 and not 2.
    finish.Kill(true);
    EXPECT_EQ(completed, 1);
    ExpectNear(b.position(), {4, 0, 0});
    Frames(10);
    ExpectNear(a.position(), {1, 0, 0});
    EXPECT_EQ(completed, 1);
    // The earlier kill left nothing running on this object, so a kill by target finds no tween to
    // end.
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenBasics, PunchScaleSpringsAndSettlesOnTheStartEvenWhenPunchesOverlap) {
    Transform& t = Make();
    t.SetLocalScale(Vec3(1.0f));
    // The shop's highlight sweep punches each button twice; the second punch comes while the
    // first still runs. Both settle on the button's own scale, not where the first had it.
    Tweens::PunchScale(t, {0.1f, 0.1f, 1.0f}, 0.6f, 10, 1.0f);
    // Only z is watched, since its punch of 1.0 is ten times that of x and y.
    float furthest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        world.Step(1.0f / 60.0f);
        furthest = std::max(furthest, std::abs(t.localScale().z - 1.0f));
        // Six steps, 0.1 s into the first punch of 0.6 s: the scale is off its rest value here, so
        // a second punch that took the current scale as its base would settle in the wrong place.
        if (i == 5) Tweens::PunchScale(t, {0.1f, 0.1f, 1.0f}, 0.6f, 10, 1.0f);
    }
    EXPECT_GT(furthest, 0.3f);
    Frames(10);
    ExpectNear(t.localScale(), Vec3(1.0f), 1e-5f);
}

TEST_F(TweenBasics, ShakeIsRepeatableAndHandsBackTheRotation) {
    // Every run builds its own world, so equal results can come only from the seed. Forty frames
    // of 1/60 s are about 0.67 s, which outlasts the 0.5 s shake and leaves the last entry free of
    // it.
    const auto run = [](std::uint64_t seed, float externalTurn) {
        World w;
        Transform& cam = w.CreateObject("camera").transform();
        Tweens::ShakeRotation(cam, 0.5f, 10.0f, 10, 45.0f, true, seed);
        std::vector<Quat> seen;
        for (int i = 0; i < 40; ++i) {
            // Something else (the camera rig) keeps turning the camera while it shakes.
            cam.SetLocalRotation(EulerDegrees(0, externalTurn, 0) * cam.localRotation());
            w.Step(1.0f / 60.0f);
            seen.push_back(cam.localRotation());
        }
        return seen;
    };
    const auto a = run(7, 0.0f);
    const auto b = run(7, 0.0f);
    const auto other = run(8, 0.0f);
    float largest = 0.0f;
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality on purpose: the same seed must give the same rotation in every frame, not
        // merely a close one.
        EXPECT_EQ(a[i], b[i]);
        largest = std::max(largest, AngleBetween(a[i], IdentityRotation()));
        differs = differs || AngleBetween(a[i], other[i]) > 0.1f;
    }
    EXPECT_GT(largest, 2.0f);
    EXPECT_TRUE(differs);
    EXPECT_LT(AngleBetween(a.back(), IdentityRotation()), 1e-3f);
    // The shake ends exactly on the rig's own turn: 40 frames of one degree.
    EXPECT_LT(AngleBetween(run(7, 1.0f).back(), EulerDegrees(0, 40, 0)), 0.01f);
}

/// Destroys `victim` mid-frame and notes its position before and after the tweens' update.
class Destroyer : public Behaviour {
public:
    explicit Destroyer(Transform& victim) : victim_(&victim) {}
    void Update() override {
        // Unarmed for the first frames, so that the tweens are already moving when the victim
        // goes.
        if (!armed) return;
        before = victim_->position();
        world().DestroyImmediate(victim_->gameObject());
    }
    void LateUpdate() override {
        if (!armed) return;
        after = victim_->position();  // its memory lasts to the end of this frame
        // Disarming here keeps the next frame from reaching through the pointer once the memory is
        // gone.
        armed = false;
    }
    bool armed = false;
    Vec3 before{0.0f};
    Vec3 after{0.0f};

private:
    // Not owned, and dangling after the frame in which the victim is destroyed.
    Transform* victim_;
};

TEST_F(TweenBasics, TweensDieWithTheirTargetAndNeverTouchItAgain) {
    Transform& doomed = Make();
    // A child of the doomed object, so destroying the parent must end the tween on the child too.
    Transform& child = world.CreateObject("child", &doomed).transform();
    Destroyer& destroyer = world.CreateObject("destroyer").AddComponent<Destroyer>(doomed);
    int calls = 0;
    Tween move =
        Tweens::Move(doomed, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    Tween spin = Tweens::Rotate(child, Vec3(0, 90, 0), 1.0f).OnComplete([&] { ++calls; });
    Frames(2);
    destroyer.armed = true;
    Frames(1);
    // A tween still running would have moved the target by 10 * 0.125 = 1.25 in this frame.
    ExpectNear(destroyer.after, destroyer.before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(spin.IsActive());
    Frames(10);
    EXPECT_EQ(calls, 0);
    // Calls through a handle whose tween has died do nothing; even a kill that asks for completion
    // must not run the callback.
    move.Resume();
    move.Kill(true);
    EXPECT_EQ(calls, 0);

    // A target that is already gone gets an empty handle and one log line.
    LogCapture log;
    Transform& gone = Make();
    // No frame may run between this and the next call, because the destroyed transform's memory
    // lasts only to the end of the frame.
    world.DestroyImmediate(gone.gameObject());
    EXPECT_FALSE(Tweens::Scale(gone, 2.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(TweenBasics, HandlesOutliveTheWorld) {
    // Declared outside the block so that it survives the world that ran its tween. Each call on it
    // afterwards must be harmless, as on a handle that never had a tween.
    Tween kept;
    {
        World w;
        kept = Tweens::Move(w.CreateObject("o").transform(), {1, 0, 0}, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    kept.Pause();
    kept.Kill(true);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(Tween().IsPlaying());
}

TEST_F(TweenBasics, BadLengthsAreClampedWithALogLine) {
    LogCapture log;
    Transform& t = Make();
    bool completed = false;
    Tweens::Move(t, {3, 0, 0}, -1.0f).OnComplete([&] { completed = true; });
    Tweens::Scale(t, 2.0f, std::numeric_limits<float>::quiet_NaN()).SetLoops(-1);
    // One frame is enough for both: with the length clamped, each tween reaches its end value at
    // the first update.
    Frames(1);
    EXPECT_TRUE(completed);
    ExpectNear(t.position(), {3, 0, 0});
    ExpectNear(t.localScale(), Vec3(2.0f));
    // Two bad durations, and the endless loop of no length that plays once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // The tween asked to loop for ever must be gone as well.
    EXPECT_EQ(world.Module<TweenWorld>().activeCount(), 0u);
}

}  // namespace
}  // namespace hf::test
