// Path tweens: the waypoint numbering both ways the start can lie, stops at waypoints, loops,
// even speed along the curve, and callbacks that end or start tweens.

#include <utility>
#include <vector>

#include "platform/tween/PathCurve.h"
#include "tests/platform/tween/TweenFixture.h"

namespace hf::test {
namespace {

struct Reached {
    int index;
    Vec3 position;
};

struct PathTween : TweenFixture {
    /// Five points one unit apart along +x, from x = 0.
    std::vector<Vec3> Line() const {
        return {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    }
    Tween Walk(Transform& t, std::vector<Vec3> points, float seconds,
               PathType type = PathType::Linear) {
        return Tweens::Path(t, std::move(points), seconds, type, 10)
            .SetEase(Ease::Linear)
            .OnWaypoint([this, &t](int i) {
                reached.push_back({i, t.position()});
            });
    }
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (const Reached& r : reached) out.push_back(r.index);
        return out;
    }
    std::vector<Reached> reached;
};

TEST_F(PathTween, WaypointNumberingFollowsWhereTheStartLies) {
    struct Case {
        const char* name;
        Vec3 start;
        std::vector<int> indexes;
        std::vector<Vec3> positions;
    };
    const std::vector<Case> cases = {
        // Start away from the first point: the start is waypoint 0, the five points are 1 to 5.
        {"start away",
         {-1, 0, 0},
         {0, 1, 2, 3, 4, 5},
         {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
        // Start on the first point: that point is waypoint 0 (reported once), the rest 1 to 4.
        {"start on first",
         {0, 0, 0},
         {0, 1, 2, 3, 4},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reached.clear();
        Transform& t = Make(c.start);
        bool completed = false;
        // Frames of 0.3 s never land on a waypoint: each is reported at its exact position.
        Walk(t, Line(), 4.0f).OnComplete([&] { completed = true; });
        Frames(20, 0.3f);
        EXPECT_EQ(Indexes(), c.indexes);
        ASSERT_EQ(reached.size(), c.positions.size());
        for (std::size_t i = 0; i < reached.size(); ++i)
            ExpectNear(reached[i].position, c.positions[i]);
        EXPECT_TRUE(completed);
        ExpectNear(t.position(), {4, 0, 0});
    }
}

TEST_F(PathTween, PauseAtAWaypointHoldsThereAndResumeFinishesOnTime) {
    Transform& t = Make({-1, 0, 0});
    Tween path;
    path = Walk(t, Line(), 5.0f);  // one unit a second
    path.OnWaypoint([&](int i) {
        reached.push_back({i, t.position()});
        if (i == 3) path.Pause();  // the middle stop
    });
    Frames(11, 0.3f);  // 3.3 s: past waypoint 3 (at 3 s)
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3}));
    ExpectNear(t.position(), {2, 0, 0});
    EXPECT_TRUE(path.IsActive());
    EXPECT_FALSE(path.IsPlaying());
    Frames(10, 0.3f);
    ExpectNear(t.position(), {2, 0, 0});

    path.Resume();
    path.Resume();  // resuming a playing tween changes nothing
    EXPECT_TRUE(path.IsPlaying());
    Frames(15);  // 1.875 s of the 2 s left
    EXPECT_TRUE(path.IsActive());
    ExpectNear(t.position(), {3.875f, 0, 0});
    Frames(1);
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Resuming a completed tween does nothing either.
    t.SetPosition({9, 9, 9});
    path.Resume();
    Frames(4);
    ExpectNear(t.position(), {9, 9, 9});
    EXPECT_EQ(reached.size(), 6u);
}

TEST_F(PathTween, PauseOnEveryWaypointOfAnEndlessLoop) {
    // The boss's walk: a closed loop starting on its first point, a stop at every waypoint.
    Transform& t = Make({0, 0, 0});
    Tween path;
    path = Walk(t, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 3.0f).SetLoops(-1);
    path.OnWaypoint([&](int i) {
        reached.push_back({i, t.position()});
        path.Pause();
    });
    for (int stop = 0; stop < 7; ++stop) {
        Frames(30, 0.1f);
        path.Resume();
    }
    // Each loop restarts from the path's start, which is reached (and reported) again.
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    ExpectNear(reached[3].position, {0, 0, 0});
    ExpectNear(reached[5].position, {2, 0, 2});
    EXPECT_EQ(path.CompletedLoops(), 2);
}

TEST_F(PathTween, YoyoLoopWalksBackReportingEachWaypointOnce) {
    Transform& t = Make({0, 0, 0});
    Walk(t, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 2.0f).SetLoops(3, LoopType::Yoyo);
    Frames(9, 0.25f);  // 2.25 s: a quarter into the way back
    ExpectNear(t.position(), {1.75f, 0, 0});
    Frames(40, 0.25f);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(PathTween, CatmullRomPassesEveryPointAtAnEvenSpeed) {
    const std::vector<Vec3> points = {{0, 0, 0}, {4, 0, 1}, {5, 2, 5}, {1, 3, 6}, {0, 1, 9}};
    Transform& t = Make({0, 0, 0});
    Walk(t, points, 4.0f, PathType::CatmullRom);
    std::vector<Vec3> trail{t.position()};
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.1f);
        trail.push_back(t.position());
    }
    Frames(1, 0.1f);  // forty float steps of 0.1 s fall a hair short of 4 s
    ASSERT_EQ(reached.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(reached[i].position, points[i]);
    // Equal time, equal distance: the frames' steps along a curve with long and short
    // segments stay within a few percent of each other.
    float shortest = 1e9f;
    float longest = 0.0f;
    for (std::size_t i = 1; i < trail.size(); ++i) {
        const float step = glm::length(trail[i] - trail[i - 1]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_GT(shortest, 0.9f * longest);
}

TEST_F(PathTween, CubicBezierPathsAndMalformedPointLists) {
    // Control points above the line pull the curve up; the segment ends are the waypoints.
    const PathCurve bezier =
        PathCurve::Build(PathType::CubicBezier, {0, 0, 0}, {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, 10);
    ASSERT_EQ(bezier.waypointCount(), 2);
    ExpectNear(bezier.Waypoint(1), {2, 0, 0});
    EXPECT_NEAR(bezier.PointAt(0.5f).y, 1.5f, 1e-3f);

    LogCapture log;
    const PathCurve uneven =
        PathCurve::Build(PathType::CubicBezier, {0, 0, 0}, {{1, 0, 0}, {2, 0, 0}}, 10);
    EXPECT_EQ(uneven.type(), PathType::CatmullRom);
    EXPECT_EQ(uneven.waypointCount(), 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PathCurve broken =
        PathCurve::Build(PathType::Linear, {0, 0, 0}, {{nan, 0, 0}, {1, 0, 0}}, 10);
    EXPECT_EQ(broken.waypointCount(), 2);
    ExpectNear(broken.PointAt(0.5f), {0.5f, 0, 0});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // No points at all: the start is the only waypoint, and the tween still completes.
    Transform& t = Make({3, 0, 0});
    bool completed = false;
    Walk(t, {}, 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    EXPECT_EQ(Indexes(), (std::vector<int>{0}));
    EXPECT_TRUE(completed);
    ExpectNear(t.position(), {3, 0, 0});
}

TEST_F(PathTween, WaypointCallbackThatKillsItsTweenOrStartsAnother) {
    Transform& t = Make({0, 0, 0});
    Tween path;
    int turns = 0;
    bool completed = false;
    path = Walk(t, Line(), 4.0f).OnComplete([&] { completed = true; });
    path.OnWaypoint([&](int i) {
        reached.push_back({i, t.position()});
        // The game turns the walker at every waypoint while it walks on.
        Tweens::Rotate(t, Vec3(0, 90.0f * static_cast<float>(i), 0), 0.25f).OnComplete([&] {
            ++turns;
        });
        if (i == 2) path.Kill();
    });
    Frames(10, 0.3f);  // the kill comes at 2 s, in the middle of a frame
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(path.IsActive());
    EXPECT_FALSE(completed);
    ExpectNear(t.position(), {2, 0, 0});
    EXPECT_EQ(turns, 3);
    EXPECT_LT(AngleBetween(t.rotation(), EulerDegrees(0, 180, 0)), 0.01f);
}

}  // namespace
}  // namespace hf::test
