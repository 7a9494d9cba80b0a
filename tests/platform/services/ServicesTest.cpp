/*
 * Checks how a set of service pointers is completed with defaults and how long those defaults
 * live. Filling touches only empty slots, so a caller sets its own services first and fills
 * afterwards. Each set gets separate defaults, while a copy shares those of the set it came from.
 * A world comes with its services already filled.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/services/Haptics.h"
#include "platform/services/RandomSource.h"
#include "platform/services/Reachability.h"
#include "platform/services/ScreenshotService.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/store/MemoryStore.h"

namespace hf {
namespace {

TEST(Services, DefaultsFillEveryDeviceSlotAndLeaveTheOthersToTheirOwners) {
    Services s;
    s.FillDefaults();
    ASSERT_NE(s.store, nullptr);
    ASSERT_NE(s.clock, nullptr);
    ASSERT_NE(s.random, nullptr);
    ASSERT_NE(s.reachability, nullptr);
    ASSERT_NE(s.haptics, nullptr);
    ASSERT_NE(s.vibrator, nullptr);
    ASSERT_NE(s.screenshot, nullptr);
    // Filling leaves these three null, so code that uses them must expect that until an owner sets
    // them.
    EXPECT_EQ(s.ads, nullptr);
    EXPECT_EQ(s.analytics, nullptr);
    EXPECT_EQ(s.attribution, nullptr);

    // The default clock gives a fixed time, so a result does not depend on the machine's date.
    EXPECT_EQ(s.clock->Now(), (LocalDateTime{2026, 1, 5, 12, 0, 0, 1}));
    EXPECT_TRUE(s.reachability->IsReachable());
    SeededRandom one(1);
    // Both sources are drawn in step: the default must behave as a generator seeded with 1, which
    // makes runs without a given source repeatable.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.random->Range(0, 1000), one.Range(0, 1000));
    EXPECT_TRUE(s.store->Entries().empty());
    LogCapture log;
    EXPECT_FALSE(s.screenshot->Capture("Screenshot.png"));
    EXPECT_TRUE(log.Contains("screenshot needs a window"));
}

TEST(Services, GivenSlotsAreKeptAndEachFillMakesFreshDefaults) {
    RecordingHaptics haptics;
    Services given;
    given.haptics = &haptics;
    given.FillDefaults();
    EXPECT_EQ(given.haptics, &haptics);

    Services a;
    Services b;
    a.FillDefaults();
    b.FillDefaults();
    a.store->SetInt("level", 9);
    EXPECT_NE(a.store, b.store);
    EXPECT_FALSE(b.store->HasKey("level")) << "two worlds never share a default save";

    // A second fill on a full set changes nothing; a partly emptied set keeps its first defaults.
    KeyValueStore* first = a.store;
    a.FillDefaults();
    EXPECT_EQ(a.store, first);
    // Emptying one slot must replace that slot alone. Reading the level back shows that the first
    // store is still alive with its data, which the pointer comparison cannot show.
    a.clock = nullptr;
    a.FillDefaults();
    EXPECT_EQ(a.store, first);
    EXPECT_EQ(a.store->GetInt("level"), 9);
    EXPECT_NE(a.clock, nullptr);
}

TEST(Services, WorldKeepsItsDefaultsAliveAfterTheOriginalIsGone) {
    auto world = std::make_unique<World>();
    {
        // The copy points at the world's own store. When it goes out of scope it must not take the
        // store with it, and what was written through it stays visible in the world.
        Services copy = world->services();
        copy.store->SetInt("level", 2);
    }
    EXPECT_EQ(world->services().store->GetInt("level"), 2);
    World other;
    EXPECT_NE(other.services().store, world->services().store);
}

}  // namespace
}  // namespace hf
