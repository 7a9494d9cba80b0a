// The object pool: what a bullet's lifetime relies on when it is taken, returned and taken again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/TimedSequence.h"

namespace hf {
namespace {

/// A pooled bullet: notes its hooks and, like the game's bullets, starts a lifetime when enabled.
class Lifetime : public Behaviour {
public:
    explicit Lifetime(std::vector<std::string>& calls) : calls_(&calls) {}
    void Awake() override {
        calls_->push_back("Awake@" + std::to_string(transform().position().x));
    }
    void OnEnable() override {
        calls_->push_back("OnEnable@" + std::to_string(transform().position().x));
        Invoke([this] { ++expired; }, 1.0f);
    }
    void OnDisable() override { calls_->push_back("OnDisable"); }
    int expired = 0;

private:
    std::vector<std::string>* calls_;
};

struct PoolFixture : ::testing::Test {
    PoolFixture() {
        bullet = Prefab("bullet", [this](World& w) -> GameObject& {
            GameObject& o = w.CreateObject("bullet");
            w.CreateObject("trail", &o.transform());
            o.AddComponent<Lifetime>(calls);
            ++builds;
            return o;
        });
    }
    // Declared before the world: the world's teardown still runs OnDisable, which writes here.
    std::vector<std::string> calls;
    int builds = 0;
    World world;
    ObjectPool& pool = world.Module<ObjectPool>();
    Prefab bullet;
};

TEST_F(PoolFixture, TakeBuildsThenReusesWithPoseSetBeforeHooks) {
    GameObject* first = pool.Take(bullet, Vec3(1, 0, 0), IdentityRotation());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake@1.000000", "OnEnable@1.000000"}));

    pool.Return(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(pool.IsInPool(*first));

    calls.clear();
    const Quat turned = EulerDegrees(0, 90, 0);
    GameObject* second = pool.Take(bullet, Vec3(2, 0, 0), turned);
    EXPECT_EQ(second, first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnEnable@2.000000"}));
    EXPECT_NEAR(glm::dot(second->transform().rotation(), turned), 1.0f, 1e-5f);
    EXPECT_FALSE(pool.IsInPool(*second));
}

TEST_F(PoolFixture, ReturnStopsTheLifetimeAndTakeStartsAFreshOne) {
    GameObject* b = pool.Take(bullet, Vec3(0), IdentityRotation());
    auto& life = *b->GetComponent<Lifetime>();
    world.Step(0.5f);  // capped to a third of a second; the lifetime is half gone
    pool.Return(*b);
    for (int i = 0; i < 10; ++i) world.Step(0.2f);
    EXPECT_EQ(life.expired, 0) << "a returned object's timed sequences must stop";

    // The old lifetime had half a second left; the fresh one runs a whole second.
    pool.Take(bullet, Vec3(0), IdentityRotation());
    for (int i = 0; i < 3; ++i) world.Step(0.2f);
    EXPECT_EQ(life.expired, 0);
    for (int i = 0; i < 5; ++i) world.Step(0.2f);
    EXPECT_EQ(life.expired, 1);
}

TEST_F(PoolFixture, ReturningTwiceChangesNothing) {
    GameObject* a = pool.Take(bullet, Vec3(0), IdentityRotation());
    pool.Return(*a);
    calls.clear();
    pool.Return(*a);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pool.AvailableCount(bullet), 1u);

    // Two takes after the double return must give two different objects.
    GameObject* x = pool.Take(bullet, Vec3(0), IdentityRotation());
    GameObject* y = pool.Take(bullet, Vec3(0), IdentityRotation());
    EXPECT_NE(x, y);
    EXPECT_EQ(builds, 2);
}

TEST_F(PoolFixture, ReturnedChildGoesBackToTheRootAndSurvivesItsOldParent) {
    GameObject& holder = world.CreateObject("holder");
    GameObject* b = pool.Take(bullet, Vec3(0), IdentityRotation());
    b->transform().SetParent(&holder.transform());
    pool.Return(*b);
    EXPECT_EQ(b->transform().parent(), nullptr);
    world.Destroy(holder);
    EXPECT_EQ(pool.Take(bullet, Vec3(0), IdentityRotation()), b);
}

TEST_F(PoolFixture, DestroyedObjectsAreForgotten) {
    GameObject* a = pool.Take(bullet, Vec3(0), IdentityRotation());
    pool.Return(*a);
    world.Destroy(*a);  // a scene load does the same to pooled objects
    EXPECT_EQ(pool.AvailableCount(bullet), 0u);
    GameObject* fresh = pool.Take(bullet, Vec3(0), IdentityRotation());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->destroyed());
    EXPECT_EQ(builds, 2);
}

TEST_F(PoolFixture, ForeignObjectsAndEmptyPrefabsAreRefusedWithOneLine) {
    LogCapture log;
    GameObject& stranger = world.CreateObject("stranger");
    pool.Return(stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_FALSE(pool.IsInPool(stranger));
    EXPECT_EQ(pool.Take(Prefab(), Vec3(0), IdentityRotation()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 2);
}

TEST_F(PoolFixture, CopiesOfAPrefabShareOnePool) {
    Prefab copy = bullet;
    GameObject* a = pool.Take(bullet, Vec3(0), IdentityRotation());
    pool.Return(*a);
    EXPECT_EQ(pool.Take(copy, Vec3(0), IdentityRotation()), a);
}

// Every scene builds its own bullet prefab, as the game's scenes do, and fires a few; a long run
// must not keep the templates of every scene played so far.
TEST(ObjectPool, PrefabIsLetGoOnceItsLastInstanceIsGone) {
    World world;
    SceneList list;
    list.Add("Level_1", "level");
    list.Add("Level_2", "level");
    world.SetSceneList(list);
    std::weak_ptr<int> lastScenesTemplate;
    world.SetSceneBuilder([&](World& w, const SceneInfo&) {
        auto marker = std::make_shared<int>(0);
        lastScenesTemplate = marker;
        const Prefab bullet(
            "bullet", [marker](World& into) -> GameObject& { return into.CreateObject("bullet"); });
        ObjectPool& pool = w.Module<ObjectPool>();
        GameObject* flying = pool.Take(bullet, Vec3(0), IdentityRotation());
        pool.Return(*pool.Take(bullet, Vec3(1), IdentityRotation()));
        (void)flying;
    });

    world.LoadScene(0);
    world.Step(0.02f);
    const std::weak_ptr<int> firstScenesTemplate = lastScenesTemplate;
    EXPECT_FALSE(firstScenesTemplate.expired()) << "its bullets are alive, one in the pool";

    world.LoadScene(1);
    world.Step(0.02f);
    EXPECT_TRUE(firstScenesTemplate.expired()) << "the scene and its bullets are gone";
    EXPECT_FALSE(lastScenesTemplate.expired());
}

}  // namespace
}  // namespace hf
