// The level's key on its real prefab: the character runs into it, the stored keys rise by one
// (never past three), the level's offer closes, and the flying key lights its slot of the key bar
// a second later. The key bar lights the stored keys when it starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/ChestKeyEffectControls.h"
#include "game/economy/InstantiateKey.h"
#include "game/economy/KeyLoopController.h"
#include "game/flow/Keys.h"
#include "game/presentation/VibrationControl.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

namespace k = keys;
constexpr float kFrame = 1.0f / 60.0f;
const Vec3 kKeyAt{1.5f, 0.5f, 2.0f};

/// A key scene: the play canvas with its "Keys2" bar of three slots, the key spawner and the
/// character standing clear of the key.
class KeyPickupTest : public ::testing::Test {
protected:
    // Runs no frame itself, so a test can still write the stored keys afterwards and have the key
    // bar read them when it starts in the first Step. It neither clears the store nor empties
    // slots; a test that calls it again must do both first.
    void SetUp() override {
        SingleInstances::ResetAll();
        VibrationControl::VibrationValue = 1;
        haptics.pulses = 0;
        Services services;
        services.store = &store;
        services.haptics = &haptics;
        world = std::make_unique<World>(services);
        SceneList list;
        list.Add("LEVEL_7", "empty");
        world->SetSceneList(list);
        world->LoadScene(0);

        GameObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& game = world->CreateObject("Game_Canvas", &canvas.transform());
        playCanvas = &game.transform();
        game.AddComponent<RectTransform>().sizeDelta = Vec2(1080.0f, 1920.0f);
        GameObject& bar = world->CreateObject("Keys2", &game.transform());
        bar.SetTag("Keys2");
        bar.AddComponent<RectTransform>().SetAnchoredPosition(Vec2(380.0f, 700.0f));
        // Slots sit at x = -80, 0 and 80 from the bar's anchor and are pushed in that order, so
        // slots[n - 1] is the slot of the n-th key.
        for (int i = 0; i < 3; ++i) {
            GameObject& slot = world->CreateObject("KeySlot" + std::to_string(i), &bar.transform());
            slot.AddComponent<RectTransform>().SetAnchoredPosition(
                Vec2(-80.0f + 80.0f * static_cast<float>(i), 0.0f));
            slots.push_back(&slot.AddComponent<Image>());
        }
        BuildChestKeyBar(*world, bar);

        GameObject& point = world->CreateObject("KeySpawnPoint");
        point.transform().SetPosition(kKeyAt);
        spawner = &world->CreateObject("KeySpawner").AddComponent<InstantiateKey>();
        spawner->key = ChestKeyPrefab();
        spawner->spawnPoint = &point.transform();

        player = &world->CreateObject("Player");
        player->SetTag("Player");
        // 11.5 units from the key along x, far beyond the 0.3 capsule radius, so the first frames
        // bring no contact. The kinematic, weightless body then stays there until WalkIntoKey
        // moves it.
        player->transform().SetPosition(Vec3(-10.0f, 0.0f, 0.0f));
        auto& body = player->AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& capsule = player->AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    }
    void TearDown() override {
        world.reset();
        SingleInstances::ResetAll();
    }

    /// Places the level's key as play begins and runs a frame.
    KeyLoopController* PlaceKey() {
        GameObject* key = spawner->InstantiateNewKey();
        // For a freshly built world this is also the frame in which the key bar starts, so the
        // stored key count has to be set before PlaceKey is called.
        world->Step(kFrame);
        return key != nullptr ? key->GetComponent<KeyLoopController>() : nullptr;
    }
    void WalkIntoKey() {
        // Puts the character's origin at y = 0. Its capsule then spans y 0 to 1.8 and holds the
        // key's height of 0.5; the step that follows lets physics report the contact.
        player->transform().SetPosition(kKeyAt - Vec3(0.0f, 0.5f, 0.0f));
        world->Step(kFrame);
    }
    void StepSeconds(double seconds) {
        // The end is taken from the world's clock, and the 1e-9 slack in the loop keeps rounding
        // from adding a frame: 0.9 s is 54 frames.
        const double end = world->time().time + seconds;
        while (world->time().time < end - 1e-9) world->Step(kFrame);
    }
    std::vector<bool> SlotsLit() const {
        std::vector<bool> out;
        for (const Image* s : slots) out.push_back(s->sprite == "KeyOpen");
        return out;
    }

    // Outlives each world that SetUp builds, so values carry over a TearDown and SetUp pair unless
    // the test clears them.
    test::TestStore store;
    RecordingHaptics haptics;
    std::unique_ptr<World> world;
    // Raw pointers into the current world. They dangle once TearDown drops it, and SetUp appends,
    // so a stale list would also shift the indexes.
    std::vector<Image*> slots;
    InstantiateKey* spawner = nullptr;
    GameObject* player = nullptr;
    Transform* playCanvas = nullptr;
};

TEST_F(KeyPickupTest, WalkingIntoTheKeyStoresItAndLightsItsSlotASecondLater) {
    struct Case {
        std::int32_t held;
        std::int32_t after;
        std::vector<bool> litAtStart;
        std::vector<bool> litAfter;
    };
    const std::vector<Case> cases{
        {0, 1, {false, false, false}, {true, false, false}},
        {1, 2, {true, false, false}, {true, true, false}},
        {2, 3, {true, true, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // The framework has already run SetUp once, so each case first drops the standing world,
        // then empties the slot pointers and the store, and only then builds afresh.
        TearDown();
        slots.clear();
        store.Clear();
        SetUp();
        store.SetInt(k::ChestKeys, c.held);
        // Opens the level's offer, without which the spawner hands out no key; the pickup is
        // expected to set it back to 0.
        store.SetInt(k::KeySceneControl, 1);
        KeyLoopController* key = PlaceKey();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(SlotsLit(), c.litAtStart);
        GameObject& keyObject = key->gameObject();
        // With one key held, the pickup makes two, so the flying key heads for slots[1].
        Transform& target = slots[static_cast<std::size_t>(c.after - 1)]->transform();

        WalkIntoKey();
        EXPECT_TRUE(key->isEntered);
        EXPECT_EQ(store.GetInt(k::ChestKeys), c.after);
        EXPECT_EQ(store.GetInt(k::KeySceneControl), 0);
        EXPECT_FALSE(keyObject.GetComponent<MeshRenderer>()->enabled()) << "the key's mesh hides";
        ASSERT_TRUE(key->go);
        EXPECT_EQ(key->go->parent(), playCanvas) << "the flying key joins the play canvas";
        EXPECT_EQ(haptics.pulses, 1);

        // Together with the next call this brackets the one-second flight: still unlit at 0.9 s
        // after the pickup frame, lit by 1.05 s.
        StepSeconds(0.9);
        EXPECT_EQ(SlotsLit(), c.litAtStart) << "the slot waits for the flying key";
        StepSeconds(0.15);
        EXPECT_EQ(SlotsLit(), c.litAfter);
        Transform* flier = key->go.get();
        ASSERT_NE(flier, nullptr);
        EXPECT_LT(glm::length(flier->position() - target.position()), 1e-3f);
        EXPECT_NEAR(flier->localScale().x, 0.25f, 1e-4f);

        // Now 1.55 s after the pickup. The key object is expected to be gone, so key, keyObject
        // and flier must not be read from here on; the checks look objects up by name instead.
        StepSeconds(0.5);
        EXPECT_EQ(world->Find("Key"), nullptr) << "the key is gone after 1.5 s";
        EXPECT_EQ(world->Find("FlyingKey"), nullptr);
        EXPECT_EQ(spawner->InstantiateNewKey(), nullptr) << "the level offers no second key";
    }
}

TEST_F(KeyPickupTest, OnlyTheCharacterCollectsAndOnlyOnce) {
    store.SetInt(k::ChestKeys, 1);
    store.SetInt(k::KeySceneControl, 1);
    KeyLoopController* key = PlaceKey();
    ASSERT_NE(key, nullptr);
    GameObject& enemy = world->CreateObject("Enemy");
    enemy.SetTag("Enemy");
    // The handler is called directly, with no physics contact needed, so the tag of the object
    // passed in is what decides the outcome.
    key->OnTriggerEnter(enemy);
    EXPECT_EQ(store.GetInt(k::ChestKeys), 1);
    EXPECT_FALSE(key->isEntered);
    key->OnTriggerEnter(*player);
    key->OnTriggerEnter(*player);  // touched again before it is gone
    EXPECT_EQ(store.GetInt(k::ChestKeys), 2);
    EXPECT_EQ(haptics.pulses, 1);
}

TEST_F(KeyPickupTest, StoredKeysOutsideTheirRangeAreClampedWithOneWarning) {
    struct Case {
        std::int32_t stored;
        std::vector<bool> lit;     // the key bar at start
        std::int32_t afterPickup;  // a key collected anyway (placed by hand)
        bool warns;
    };
    const std::vector<Case> cases{
        {-4, {false, false, false}, 1, true},
        {3, {true, true, true}, 3, false},
        {9, {true, true, true}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        slots.clear();
        store.Clear();
        SetUp();
        // Opened before the first frame so it hears both the key bar's start and the pickup. The
        // single warning expected for -4 or 9 therefore covers the two together.
        LogCapture log;
        store.SetInt(k::ChestKeys, c.stored);
        world->Step(kFrame);
        EXPECT_EQ(SlotsLit(), c.lit);
        // Bypasses the spawner, so a key exists even with the offer unset and three keys already
        // stored. From -4 the count is taken as 0 and becomes 1; from 9 it ends at 3. The
        // quaternion is w first, hence no rotation.
        GameObject* placed =
            Instantiate(*world, ChestKeyPrefab(), kKeyAt, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(placed, nullptr);
        world->Step(kFrame);
        WalkIntoKey();
        EXPECT_EQ(store.GetInt(k::ChestKeys), c.afterPickup);
        EXPECT_EQ(log.Count("outside 0..3"), c.warns ? 1 : 0);
    }
}

TEST_F(KeyPickupTest, TheKeyTurnsHalfARoundEachSecondBackAndForth) {
    store.SetInt(k::KeySceneControl, 1);
    KeyLoopController* key = PlaceKey();
    ASSERT_NE(key, nullptr);
    Transform& t = key->transform();
    const Vec3 facing(0.0f, 0.0f, 1.0f);  // the spawn point's facing
    auto forward = [&t] { return t.rotation() * Vec3(0.0f, 0.0f, 1.0f); };
    // PlaceKey already ran one frame, so 59 more make 60, one second and half a turn. The key then
    // faces opposite to the spawn point, and the sum of the two directions is near zero.
    for (int i = 0; i < 59; ++i) world->Step(kFrame);
    // The tolerance is tight: at an even 180 degrees a second one frame is 3 degrees, which would
    // leave a length of about 0.052.
    EXPECT_LT(glm::length(forward() + facing), 0.05f) << "turned 180";
    for (int i = 0; i < 60; ++i) world->Step(kFrame);
    EXPECT_LT(glm::length(forward() - facing), 0.05f) << "and back";
}

}  // namespace
}  // namespace hf::game
