// Scene loads: deferred to the end of the step, the loaded notice before any Start, survivors kept.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/store/KeyValueStore.h"

namespace hf {
namespace {

using Calls = std::vector<std::string>;

// Appends "<object>.<hook>" to a list it does not own, so the entries outlive the objects a load
// destroys. Update writes no entry and only runs the optional reaction, which keeps frames out of
// the compared order.
class Probe : public Behaviour {
public:
    explicit Probe(Calls& calls) : calls_(&calls) {}
    void Awake() override { calls_->push_back(gameObject().name() + ".Awake"); }
    void OnEnable() override { calls_->push_back(gameObject().name() + ".OnEnable"); }
    void Start() override { calls_->push_back(gameObject().name() + ".Start"); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { calls_->push_back(gameObject().name() + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    Calls* calls_;
};

struct SceneFixture : ::testing::Test {
    SceneFixture() {
        SceneList list;
        list.Add("Loader", "loader");
        list.Add("Level_1", "level");
        world.SetSceneList(list);
        // Runs for each load. Two objects per scene make the order between objects visible as well
        // as the order of hooks within one.
        world.SetSceneBuilder([this](World& w, const SceneInfo& scene) {
            GameObject& o = w.CreateObject(scene.name + "-root");
            o.AddComponent<Probe>(calls);
            w.CreateObject(scene.name + "-other").AddComponent<Probe>(calls);
        });
        world.sceneLoaded.Subscribe(
            this, [this](const SceneInfo& s) { calls.push_back("loaded " + s.name); });
    }
    // Declared before the world, so it is destroyed after it and can still take an OnDestroy
    // written during the world's teardown.
    Calls calls;
    World world;
};

TEST_F(SceneFixture, LoadedNoticeComesAfterEnableAndBeforeStart) {
    world.LoadScene(0);
    world.Step(0.02f);
    // Awake and OnEnable run as each probe is added, so the root finishes both before the other
    // object exists. Both Starts wait until the notice has gone out.
    EXPECT_EQ(calls, (Calls{"Loader-root.Awake", "Loader-root.OnEnable", "Loader-other.Awake",
                            "Loader-other.OnEnable", "loaded Loader", "Loader-root.Start",
                            "Loader-other.Start"}));
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    EXPECT_EQ(world.activeScene().name, "Loader");
}

TEST_F(SceneFixture, LoadRequestedMidStepTakesEffectAfterItAndKeepsLaterWrites) {
    world.LoadScene("Loader");
    world.Step(0.02f);
    auto* probe = world.Find("Loader-root")->GetComponent<Probe>();
    KeyValueStore& store = *world.services().store;
    // Only this probe gets a reaction. The Level_1 probes have none, so the load is requested
    // once.
    probe->onUpdate = [&] {
        world.LoadScene("Level_1");
        EXPECT_EQ(world.activeScene().name, "Loader") << "the load waits for the end of the step";
        store.SetInt("written-after-request", 7);
    };
    calls.clear();
    world.Step(0.02f);
    EXPECT_EQ(world.activeScene().name, "Level_1");
    // The list was cleared before the step and Update writes nothing, so the old scene's teardown
    // must come first, ahead of any Level_1 Awake.
    EXPECT_EQ(calls.front(), "Loader-root.OnDestroy");
    EXPECT_EQ(world.Find("Loader-root"), nullptr);
    EXPECT_NE(world.Find("Level_1-root"), nullptr);
    EXPECT_EQ(store.GetInt("written-after-request"), 7);
}

TEST_F(SceneFixture, SurvivorsKeepTheirStateAcrossLoads) {
    GameObject& keeper = world.CreateObject("keeper");
    world.CreateObject("keeper-child", &keeper.transform());
    // Only the parent is marked; the child has to survive through it.
    world.DontDestroyOnLoad(keeper);
    world.LoadScene(1);
    world.LoadScene(0);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("keeper-child"), nullptr);
    EXPECT_EQ(world.Find("Level_1-root"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneLogsOnceAndChangesNothing) {
    world.LoadScene(0);
    // Capturing starts after the valid load, so the three errors come from the refusals alone: 5
    // and -1 lie outside the two listed scenes, and the name matches neither.
    LogCapture log;
    EXPECT_FALSE(world.LoadScene(5));
    EXPECT_FALSE(world.LoadScene("NoSuchScene"));
    EXPECT_FALSE(world.LoadScene(-1));
    world.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(world.activeScene().name, "Loader");
    EXPECT_NE(world.Find("Loader-root"), nullptr);
}

}  // namespace
}  // namespace hf
