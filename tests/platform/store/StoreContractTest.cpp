// The key-value contract the game relies on, run against every backend. The SQLite backend is
// checked twice: on the open store and again after closing and reopening its file.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/BrowserStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

using Action = std::function<void(KeyValueStore&)>;
using Check = std::function<void(const KeyValueStore&)>;

// The act half runs once per store and does the writes; the check half takes a const store, so it
// can be run again on a store that was reopened over the same data. Expectations on return values
// or logged warnings therefore sit in act, while check holds only what must still be true after a
// reload.
struct ContractCase {
    const char* name;
    Action act;
    Check check;
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Keys and texts that would break a store that pasted them into SQL or split on separators.
const std::string kOddKeys[] = {
    "",
    "it's",
    "\"quoted\"",
    "a;b;c",
    "'); DROP TABLE kv; --",
    "Kırmızı şapka \xF0\x9F\x8E\xA9",
    "key with\nnewline\tand tab",
    "%s%n%d",
    std::string(1000, 'k'),
};

// Each case gets a new, empty store, so cases may reuse key names and stand in any order. The
// first case depends on that: it writes nothing and expects no entries.
const ContractCase kCases[] = {
    {"missing key reads 0, the default, no key and no text", [](KeyValueStore&) {},
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("level"), 0);
         EXPECT_EQ(s.GetInt("Day", 1), 1);
         EXPECT_FALSE(s.HasKey("level"));
         EXPECT_EQ(s.GetString("DailyReward"), "");
         EXPECT_TRUE(s.Entries().empty());
     }},
    {"set overwrites and keys are case-sensitive",
     [](KeyValueStore& s) {
         s.SetInt("Coin", 5);
         s.SetInt("Coin", 250);
         s.SetInt("coin", 7);
         s.SetInt("Zero", 0);
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("Coin"), 250);
         EXPECT_EQ(s.GetInt("coin"), 7);
         EXPECT_EQ(s.GetInt("Day", 1), 1);
         EXPECT_EQ(s.GetInt("Zero", 9), 0) << "a stored 0 is not missing";
         EXPECT_TRUE(s.HasKey("Zero"));
     }},
    {"the 32-bit extremes are kept exactly",
     [](KeyValueStore& s) {
         s.SetInt("hi", kMax);
         s.SetInt("lo", kMin);
         s.SetInt("minus", -1);
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("hi"), kMax);
         EXPECT_EQ(s.GetInt("lo"), kMin);
         EXPECT_EQ(s.GetInt("minus"), -1);
     }},
    {"deleted key has no key and reads 0; deleting a missing key does nothing",
     [](KeyValueStore& s) {
         s.SetInt("CurrentRandomLevel", 12);
         s.SetString("DailyReward", "12/22/2026");
         s.DeleteKey("CurrentRandomLevel");
         s.DeleteKey("DailyReward");
         s.DeleteKey("neverWritten");
         s.SetInt("kept", 3);
     },
     [](const KeyValueStore& s) {
         EXPECT_FALSE(s.HasKey("CurrentRandomLevel"));
         EXPECT_EQ(s.GetInt("CurrentRandomLevel"), 0);
         EXPECT_FALSE(s.HasKey("DailyReward"));
         EXPECT_EQ(s.GetString("DailyReward"), "");
         EXPECT_EQ(s.GetInt("kept"), 3);
         // Two of the three keys written above are deleted again, so one entry is left. A delete
         // that only blanked the value would leave three.
         EXPECT_EQ(s.Entries().size(), 1u);
     }},
    {"create-if-missing creates only missing keys and never touches a stored 0",
     [](KeyValueStore& s) {
         s.SetInt("DanceShopValue", 0);
         s.CreateIfMissing("DanceShopValue", 1);
         s.CreateIfMissing("BossLevelControl", 1);
         s.CreateIfMissing("BossLevelControl", 9);
     },
     [](const KeyValueStore& s) {
         // The fallback of -1 tells the outcomes apart: 0 means the stored value stayed, 1 that
         // CreateIfMissing overwrote it, and -1 that the key was lost.
         EXPECT_EQ(s.GetInt("DanceShopValue", -1), 0);
         EXPECT_EQ(s.GetInt("BossLevelControl"), 1);
     }},
    {"increment-or-start starts at 1, counts on, and restarts at 1 after a delete",
     [](KeyValueStore& s) {
         EXPECT_EQ(s.IncrementOrStart("BossLevelControl"), 1);
         EXPECT_EQ(s.IncrementOrStart("BossLevelControl"), 2);
         s.SetInt("CurrentBossLevel", 0);
         EXPECT_EQ(s.IncrementOrStart("CurrentBossLevel"), 1) << "a stored 0 is incremented";
         s.SetInt("Deleted", 4);
         s.DeleteKey("Deleted");
         EXPECT_EQ(s.IncrementOrStart("Deleted"), 1);
         s.SetInt("Negative", -5);
         EXPECT_EQ(s.IncrementOrStart("Negative"), -4);
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("BossLevelControl"), 2);
         EXPECT_EQ(s.GetInt("CurrentBossLevel"), 1);
         EXPECT_EQ(s.GetInt("Deleted"), 1);
         EXPECT_EQ(s.GetInt("Negative"), -4);
     }},
    {"increment-or-start at the maximum keeps the value with one warning",
     [](KeyValueStore& s) {
         s.SetInt("BossLevelControl", kMax);
         // The warning comes from the increment itself, so it is counted here and not in check,
         // which also runs on reopened stores where nothing is incremented.
         LogCapture log;
         EXPECT_EQ(s.IncrementOrStart("BossLevelControl"), kMax);
         EXPECT_EQ(log.Count(LogLevel::Warning), 1);
         EXPECT_TRUE(log.Contains("BossLevelControl"));
     },
     [](const KeyValueStore& s) { EXPECT_EQ(s.GetInt("BossLevelControl"), kMax); }},
    {"text and integer values do not read as each other",
     [](KeyValueStore& s) {
         s.SetString("DailyReward", "42");
         s.SetInt("Coin", 42);
         s.SetString("Empty", "");
         s.SetString("Swapped", "text first");
         // A key holds one value of one type. This write replaces the text under the same key, so
         // afterwards GetInt reads 8 and GetString reads the empty default.
         s.SetInt("Swapped", 8);
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetString("DailyReward"), "42");
         EXPECT_EQ(s.GetInt("DailyReward"), 0);
         // A value of the other type reads as the caller's fallback, just as a missing key would,
         // although HasKey still reports the key.
         EXPECT_EQ(s.GetInt("DailyReward", 1), 1);
         EXPECT_TRUE(s.HasKey("DailyReward"));
         EXPECT_EQ(s.GetString("Coin"), "");
         EXPECT_TRUE(s.HasKey("Empty")) << "an empty text is still a key";
         EXPECT_EQ(s.GetString("Empty"), "");
         EXPECT_EQ(s.GetInt("Swapped"), 8);
         EXPECT_EQ(s.GetString("Swapped"), "");
     }},
    {"odd keys and texts are data: quotes, semicolons, SQL, unicode, empty",
     [](KeyValueStore& s) {
         // The keys are numbered from 1 in array order, and check counts in the same order, so two
         // keys that got mixed up show as a wrong number and not just as a missing key.
         int n = 1;
         for (const auto& key : kOddKeys) {
             s.SetInt(key, n++);
             // The prefix keeps the text entry apart from the integer stored under the bare key;
             // without it this write would replace that integer. Nine odd keys thus give 18
             // entries.
             s.SetString("text:" + key, key);
         }
     },
     [](const KeyValueStore& s) {
         int n = 1;
         for (const auto& key : kOddKeys) {
             SCOPED_TRACE(key.substr(0, 40));
             EXPECT_TRUE(s.HasKey(key));
             EXPECT_EQ(s.GetInt(key), n++);
             EXPECT_EQ(s.GetString("text:" + key), key);
         }
         EXPECT_EQ(s.Entries().size(), 2 * std::size(kOddKeys)) << "no key swallowed another";
     }},
    {"entries are sorted by key and carry their types",
     [](KeyValueStore& s) {
         // Written as b, a, c so that insertion order differs from the sorted order that check
         // expects.
         s.SetInt("b", 2);
         s.SetString("a", "x");
         s.SetInt("c", 3);
     },
     [](const KeyValueStore& s) {
         const auto entries = s.Entries();
         // An assert, not an expect: the indexing below would run past the end of a shorter list.
         ASSERT_EQ(entries.size(), 3u);
         EXPECT_EQ(entries[0].key, "a");
         EXPECT_EQ(entries[0].value, KeyValueStore::Value(std::string("x")));
         EXPECT_EQ(entries[1].key, "b");
         EXPECT_EQ(entries[1].value, KeyValueStore::Value(2));
         EXPECT_EQ(entries[2].key, "c");
     }},
    {"a batch's writes and deletes are read at once and all kept; batches nest",
     [](KeyValueStore& s) {
         s.SetInt("gone", 1);
         // This batch lasts until the lambda returns, and its destructor ends it. That is why
         // check, which runs afterwards, can expect inBatch to be false.
         KeyValueStore::Batch batch(s);
         s.SetInt("level", 8);
         EXPECT_EQ(s.GetInt("level"), 8) << "read inside the batch";
         s.Save();  // the win panel saves inside the level change's batch
         {
             KeyValueStore::Batch inner(s);
             s.SetString("DailyReward", "12/24/2026");
             s.DeleteKey("gone");
         }
         EXPECT_TRUE(s.inBatch()) << "only the outermost batch commits";
         s.IncrementOrStart("BossLevelControl");
     },
     [](const KeyValueStore& s) {
         EXPECT_FALSE(s.inBatch());
         EXPECT_EQ(s.GetInt("level"), 8);
         EXPECT_EQ(s.GetString("DailyReward"), "12/24/2026");
         EXPECT_FALSE(s.HasKey("gone"));
         EXPECT_EQ(s.GetInt("BossLevelControl"), 1);
     }},
};

TEST(StoreContract, MemoryStoreKeepsTheContract) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        c.act(store);
        c.check(store);
    }
}

TEST(StoreContract, SqliteStoreKeepsTheContractBeforeAndAfterReopening) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = folder.File("save/holdfire.db");
        LogCapture log;
        {
            // The store lives in its own scope so that it is destroyed before the same path is
            // opened again. The second check then reads what reached the file, not what the first
            // store held in memory.
            auto store = SqliteStore::Open(path);
            ASSERT_TRUE(store->isPersistent());
            c.act(*store);
            c.check(*store);
        }
        SCOPED_TRACE("after reopening");
        auto reopened = SqliteStore::Open(path);
        ASSERT_TRUE(reopened->isPersistent());
        c.check(*reopened);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(StoreContract, BrowserStoreKeepsTheContractBeforeAndAfterReloading) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The area stands in for the browser's storage and outlives both stores. Building a second
        // store on it plays the part of a page reload.
        MemoryStorageArea area;
        LogCapture log;
        {
            BrowserStore store(area);
            c.act(store);
            c.check(store);
        }
        SCOPED_TRACE("after reloading the page");
        BrowserStore reloaded(area);
        c.check(reloaded);
        EXPECT_EQ(reloaded.movedAside(), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// A kill during a batch: the next open finds every write of a batch or none. Each batch moves
// "a" and "b" to the same number and removes the previous number's "k" key.
void WriteBatches(KeyValueStore& store, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i <= to; ++i) {
        // One batch per pass, ended at the closing brace. With i = 2 it sets a to 2, removes k1,
        // sets k2 and last sets b to 2, so a cut between any two of these steps leaves a state
        // that ExpectWholeBatch rejects.
        KeyValueStore::Batch batch(store);
        store.SetInt("a", i);
        store.DeleteKey("k" + std::to_string(i - 1));
        store.SetInt("k" + std::to_string(i), i);
        store.SetInt("b", i);
    }
}

// Takes a as the reference: if a is 7, then b and k7 must be 7 and k6 must be gone. An empty store
// passes too, since a, b and k0 all read 0 and there is no k-1, so a kill before the first commit
// is accepted.
void ExpectWholeBatch(const KeyValueStore& store) {
    const std::int32_t a = store.GetInt("a");
    EXPECT_EQ(store.GetInt("b"), a);
    EXPECT_EQ(store.GetInt("k" + std::to_string(a)), a);
    EXPECT_FALSE(store.HasKey("k" + std::to_string(a - 1)));
}

TEST(StoreContract, SqliteStoreBatchSurvivesAKillWholeOrNotAtAll) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    // All runs share one file, so every child starts from what the killed one before it left
    // behind.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        const pid_t child = fork();
        // This must stop the test when fork fails: kill with a pid of -1 would signal every
        // process the user is allowed to signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetStderrEnabled(false);
            auto store = SqliteStore::Open(path);
            // Continues one past the last committed number, so the first batch of this run removes
            // the k key left by the previous one.
            WriteBatches(*store, store->GetInt("a") + 1, kMax);
            // Leaves without running exit handlers or returning into the test runner, which the
            // child shares a copy of.
            _exit(0);
        }
        // Killed after a varying amount of work, without waiting on any clock.
        for (int spin = 0; spin < 2000 * (run + 1); ++spin) sched_yield();
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the file is opened again, so the parent
        // never reads while the child is still writing, and no zombie process is left.
        waitpid(child, &status, 0);
        auto store = SqliteStore::Open(path);
        ExpectWholeBatch(*store);
    }
    // Guards the loop above, whose checks would all pass on a store that was never written. One
    // committed batch in any run is enough, because the file carries over.
    EXPECT_GT(SqliteStore::Open(path)->GetInt("a"), 0) << "no run wrote a batch before its kill";
}

/// The browser's storage of a page that is closed after `budget` more changes: later changes
/// never arrive.
class DyingArea final : public WebStorageArea {
public:
    DyingArea(MemoryStorageArea& area, int budget) : area_(area), budget_(budget) {}
    std::optional<std::string> Get(const std::string& key) const override { return area_.Get(key); }
    bool Set(const std::string& key, const std::string& value) override {
        // With a budget of 2 the first two changes arrive and the third finds 0 and is dropped.
        // Set still reports success, so the store carries on as if the write had landed.
        if (budget_-- > 0) area_.Set(key, value);
        return true;
    }
    void Remove(const std::string& key) override {
        // Removals draw on the same budget as writes, so what arrives is an unbroken run of the
        // first changes in the order they were made.
        if (budget_-- > 0) area_.Remove(key);
    }
    std::vector<std::string> Keys() const override { return area_.Keys(); }

private:
    MemoryStorageArea& area_;
    int budget_;
};

TEST(StoreContract, BrowserStoreBatchSurvivesAClosedPageWholeOrNotAtAll) {
    // Every moment of two batches: the page closed after each single storage change.
    for (int budget = 0; budget < 16; ++budget) {
        SCOPED_TRACE(budget);
        MemoryStorageArea area;
        {
            BrowserStore first(area);
            // Written straight to the area with no budget, so there is a complete state with a at
            // 1 to fall back on, and batch 2 has a k1 to remove.
            WriteBatches(first, 1, 1);
        }
        {
            DyingArea dying(area, budget);
            BrowserStore page(dying);
            WriteBatches(page, 2, 3);
        }
        LogCapture log;
        BrowserStore reloaded(area);
        ExpectWholeBatch(reloaded);
        // Once the store has loaded, no journal entry may remain, whichever storage change was the
        // last to arrive.
        EXPECT_FALSE(area.Get(std::string(BrowserStore::kJournalKey)).has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace hf
