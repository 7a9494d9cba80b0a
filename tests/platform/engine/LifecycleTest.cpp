// The hook order of the engine, recorded by a behaviour that writes down every call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "tests/support/LogExpectations.h"

namespace hf {
namespace {

using Calls = std::vector<std::string>;

// Writes label.hook to a shared list for each hook, so one list shows how the calls of several
// objects interleave. Only a pointer to the list is kept. World teardown still runs OnDisable and
// OnDestroy, so the list must be declared before the world.
class Recorder : public Behaviour {
public:
    Recorder(Calls& calls, std::string label) : calls_(&calls), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note is written, so anything it sets off appears in the list after this
        // object's Update.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* hook) { calls_->push_back(label_ + "." + hook); }
    Calls* calls_;
    std::string label_;
};

// A frame of 0.02 wall seconds at time scale 1 runs exactly one physics step.
constexpr float kOneStep = 0.02f;

TEST(Lifecycle, HooksRunInOrderOverFrames) {
    Calls calls;
    World world;
    GameObject& a = world.CreateObject("a");
    a.AddComponent<Recorder>(calls, "a");
    // On an active object, Awake and OnEnable run inside AddComponent. Start waits for the next
    // Step.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();

    world.Step(kOneStep);
    EXPECT_EQ(calls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();

    // A short frame runs no physics step; the next one catches up.
    world.Step(0.01f);
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Step(0.01f);
    // The two frames of 0.01 s add up to one physics step of 0.02 s, and it runs ahead of Update.
    EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();

    world.Destroy(a);
    // Outside a Step, Destroy takes effect at once, so the hooks are already in the list.
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, BuildWakesEveryObjectAfterAllExist) {
    Calls calls;
    World world;
    GameObject* found = nullptr;
    {
        // Holds back Awake and OnEnable until the scope closes, so an Awake can look up objects
        // created after its own. Find already works while the scope is open.
        World::BuildScope build(world);
        GameObject& parent = world.CreateObject("parent");
        parent.AddComponent<Recorder>(calls, "parent");
        GameObject& child = world.CreateObject("child", &parent.transform());
        child.AddComponent<Recorder>(calls, "child");
        EXPECT_TRUE(calls.empty()) << "nothing wakes while the build is open";
        found = world.Find("child");
    }
    EXPECT_NE(found, nullptr);
    // Objects wake one after the other, each with Awake and then OnEnable; it is not all Awakes
    // first.
    EXPECT_EQ(calls, (Calls{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndStartRunsOnce) {
    Calls calls;
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<Recorder>(calls, "parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(calls, "child");
    world.Step(kOneStep);
    calls.clear();

    parent.SetActive(false);
    EXPECT_EQ(calls, (Calls{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child keeps its own flag when the parent is hidden. That is why showing the parent again
    // brings the child back without touching it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(world.Find("child"), nullptr) << "lookups see only showing objects";
    calls.clear();

    world.Step(kOneStep);
    EXPECT_TRUE(calls.empty());

    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"parent.OnEnable", "child.OnEnable"}));
    calls.clear();
    world.Step(kOneStep);
    EXPECT_EQ(calls, (Calls{"parent.FixedUpdate", "child.FixedUpdate", "parent.Update",
                            "child.Update", "parent.LateUpdate", "child.LateUpdate"}))
        << "no second Start";
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstShown) {
    Calls calls;
    World world;
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    // Adding a component to a hidden object runs no hook, not even Awake.
    hidden.AddComponent<Recorder>(calls, "h");
    world.Step(kOneStep);
    EXPECT_TRUE(calls.empty());
    hidden.SetActive(true);
    world.Step(kOneStep);
    EXPECT_EQ(calls, (Calls{"h.Awake", "h.OnEnable", "h.Start", "h.FixedUpdate", "h.Update",
                            "h.LateUpdate"}));
}

// Waking in the middle of a frame gives Awake and OnEnable at once, but the frame hooks,
// LateUpdate included, wait until Start has run in the next frame.
TEST(Lifecycle, ObjectActivatedDuringAStepStartsNextFrame) {
    Calls calls;
    World world;
    // Created before a, so its component was added first and its hooks come first in the next
    // frame, although it woke later.
    GameObject& late = world.CreateObject("late");
    late.SetActive(false);
    late.AddComponent<Recorder>(calls, "late");
    GameObject& a = world.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(calls, "a");
    rec.onUpdate = [&](Recorder&) { late.SetActive(true); };
    world.Step(kOneStep);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                            "late.Awake", "late.OnEnable", "a.LateUpdate"}))
        << "an object woken mid-frame runs no frame hook before its Start";
    calls.clear();
    rec.onUpdate = nullptr;
    world.Step(kOneStep);
    // Frame hooks run in the order the components were added.
    EXPECT_EQ(calls, (Calls{"late.Start", "late.FixedUpdate", "a.FixedUpdate", "late.Update",
                            "a.Update", "late.LateUpdate", "a.LateUpdate"}));
}

// During a Step, Destroy only marks the object. It still gets its LateUpdate, b runs undisturbed,
// and OnDisable and OnDestroy follow at the end of the frame.
TEST(Lifecycle, ObjectDestroyedInItsOwnUpdateLeavesAtEndOfFrame) {
    Calls calls;
    World world;
    GameObject& a = world.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(calls, "a");
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Recorder>(calls, "b");
    rec.onUpdate = [&](Recorder& self) { world.Destroy(self.gameObject()); };
    world.Step(kOneStep);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                            "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                            "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.Find("a"), nullptr);
}

// The delay is counted in scaled time: at scale 2 each 0.02 s frame adds 0.04 s. After 24 frames
// that is 0.96 s, and the 25th reaches the one second asked for.
TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    World world;
    world.time().timeScale = 2.0f;
    GameObject& a = world.CreateObject("a");
    auto ref = world.WeakRef(a);
    world.Destroy(a, 1.0f);
    for (int i = 0; i < 24; ++i) world.Step(0.02f);  // 0.96 game seconds
    EXPECT_FALSE(ref.expired());
    world.Step(0.02f);
    EXPECT_TRUE(ref.expired());
}

// A Ref notices the destruction by itself and gives null where a plain pointer would dangle.
TEST(Lifecycle, ComponentRefTurnsNullWithItsObject) {
    Calls calls;
    World world;
    GameObject& a = world.CreateObject("a");
    Ref<Recorder> ref(&a.AddComponent<Recorder>(calls, "a"));
    EXPECT_NE(ref.get(), nullptr);
    world.Destroy(a);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Lifecycle, FindsByNameTagTypeAndPath) {
    Calls calls;  // outlives the world, whose teardown runs the recorder's destroy hook
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root.transform());
    GameObject& b = world.CreateObject("b", &a.transform());
    b.SetTag("Enemy");
    GameObject& c = world.CreateObject("c", &b.transform());
    c.SetActive(false);
    b.AddComponent<Recorder>(calls, "b");

    EXPECT_EQ(root.transform().Find("a/b/c"), &c.transform()) << "paths find inactive children";
    EXPECT_EQ(root.transform().Find("a/x"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), &b);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
    a.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr) << "a hidden parent hides its children";
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes hidden objects in the search.
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST(Lifecycle, TransformWorldValuesFollowTheParent) {
    // Announced before the call that causes it: the refused SetParent near the end logs this
    // error.
    test::ExpectLogLine(LogLevel::Error,
                        "SetParent: 'child' is inside 'parent'; the hierarchy is unchanged");
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(EulerDegrees(0, 90, 0));
    parent.transform().SetLocalScale(Vec3(2.0f));
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    const Vec3 p = child.transform().position();
    // The child's offset of 1 along Z becomes 2 along X through the parent's scale and yaw, and
    // the parent's own 10 makes 12.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // forward of a 90-degree yaw is +X, doubled by the scale
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // With true the world values are kept: the child's local position and scale are rewritten so
    // that it stays at x = 12 with scale 2.
    child.transform().SetParent(nullptr, true);
    const Vec3 q = child.transform().position();
    EXPECT_NEAR(q.x, 12.0f, 1e-4f);
    EXPECT_NEAR(child.transform().lossyScale().x, 2.0f, 1e-4f);

    child.transform().LookAt(Vec3(12, 0, 5));
    const Vec3 f = child.transform().forward();
    // The child stands at (12, 0, 0), so looking at (12, 0, 5) turns its forward to +Z.
    EXPECT_NEAR(f.z, 1.0f, 1e-4f);

    // A parent inside the object's own subtree is refused.
    child.transform().SetParent(&parent.transform());
    // Child already hangs under parent, so this would close a loop that any walk up the hierarchy
    // would never leave.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(Lifecycle, PhysicsStepsCatchUpOnTheScaledClockUpToTheCapAndDropTheRest) {
    // Steps per frame: the scaled frame time over 0.02 s, at most 17; past the cap all but one
    // step of the backlog is dropped, so the frame after a stall runs at most one extra step.
    struct Case {
        const char* what;
        float timeScale;
        std::vector<float> frames;  // wall seconds
        std::vector<int> steps;     // physics steps in each frame
    };
    // The 5 s frame counts as 0.333 s, which holds 16 whole steps. At scale 1.25 the 1 s frame
    // becomes 0.417 s, or 20 steps: 17 run and one step of backlog stays. The next frame adds
    // 0.025 s to that 0.02 s, which is 2 steps. At scale 4, 0.1 s is again 20 steps, cut to 17,
    // and 0.005 s adds one step to the one kept.
    const Case cases[] = {
        {"a frame of one step at scale 1", 1.0f, {0.02f, 0.02f}, {1, 1}},
        {"half steps add up", 1.0f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"the scale speeds the steps up", 2.0f, {0.02f, 0.01f}, {2, 1}},
        {"a stalled frame counts as a third of a second", 1.0f, {5.0f}, {16}},
        {"the cap, then a normal frame", 1.25f, {1.0f, 0.02f}, {17, 2}},
        {"a fast clock is capped too", 4.0f, {0.1f, 0.005f}, {17, 2}},
        {"a stopped clock runs none", 0.0f, {0.5f, 0.02f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so no unspent time carries over from the one before.
        World world;
        int fixed = 0;
        class Counter : public Behaviour {
        public:
            explicit Counter(int& n) : n_(&n) {}
            void FixedUpdate() override { ++*n_; }

        private:
            int* n_;
        };
        world.CreateObject("counter").AddComponent<Counter>(fixed);
        world.Step(0.0f);  // the first frame starts the counter
        // Set after the empty first frame, so the scale applies to just the frames of the case.
        world.time().timeScale = c.timeScale;
        fixed = 0;
        std::vector<int> steps;
        for (const float wall : c.frames) {
            const int before = fixed;
            world.Step(wall);
            // The counter runs on over the whole case, so the difference gives the steps of this
            // frame alone.
            steps.push_back(fixed - before);
        }
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
}  // namespace hf
