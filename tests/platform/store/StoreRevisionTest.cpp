// Every backend's revision moves on each set and delete and holds while only reads happen, so a
// reader that skips an unchanged store never misses a write.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/store/BrowserStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

void ExpectRevisionFollowsWrites(KeyValueStore& store, const char* backend) {
    std::set<std::uint64_t> seen{store.revision()};
    const std::vector<std::function<void()>> writes = {
        [&] { store.SetInt("Coin", 5); },
        [&] { store.SetInt("Coin", 5); },  // the same value again still counts as a write
        [&] { store.SetString("DailyReward", "2026-12-25"); },
        [&] { store.DeleteKey("Coin"); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i]();
        const std::uint64_t now = store.revision();
        EXPECT_TRUE(seen.insert(now).second) << backend << ": write " << i << " left the revision";
        (void)store.GetInt("Coin");
        (void)store.GetString("DailyReward");
        (void)store.HasKey("Coin");
        EXPECT_EQ(store.revision(), now) << backend << ": reads moved the revision";
    }
}

TEST(StoreRevision, EveryBackendMovesOnWritesOnly) {
    MemoryStore memory;
    ExpectRevisionFollowsWrites(memory, "memory");

    MemoryStorageArea area;
    BrowserStore browser(area);
    ExpectRevisionFollowsWrites(browser, "browser");

    test::TempFolder folder;
    auto sqlite = SqliteStore::Open(folder.File("save.db"));
    ExpectRevisionFollowsWrites(*sqlite, "sqlite");
}

TEST(StoreRevision, AFreshStoreNeverRepeatsAnEarlierRevision) {
    MemoryStore first;
    first.SetInt("level", 3);
    const std::uint64_t before = first.revision();
    first = MemoryStore();  // a store that reloads starts over like this
    EXPECT_NE(first.revision(), before);
}

}  // namespace
}  // namespace hf
