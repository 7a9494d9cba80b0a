// The browser store's own behaviour on top of the shared contract: what it leaves in the
// browser's storage, how it treats damaged or foreign entries, and refused writes.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/BrowserStore.h"

namespace hf {
namespace {

// The assertions read the storage area directly, not the store, so a value held just in memory
// would fail them.
TEST(BrowserStore, EveryWriteReachesStorageAtOnceInAReadableTypedForm) {
    MemoryStorageArea area;
    BrowserStore store(area);
    store.SetInt("level", 7);
    EXPECT_EQ(area.Get("holdfire/level"), "i:7") << "no save needed";
    store.SetString("DailyReward", "22.12.2026");
    EXPECT_EQ(area.Get("holdfire/DailyReward"), "s:22.12.2026");
    store.SetString("Kırmızı", "50%\n");
    // Escaping works on UTF-8 bytes: the dotless i is the two bytes C4 B1 and becomes %C4%B1. The
    // percent sign is escaped too, or decoding could not tell it from the start of an escape.
    EXPECT_EQ(area.Get("holdfire/K%C4%B1rm%C4%B1z%C4%B1"), "s:50%25%0A");
    store.DeleteKey("level");
    EXPECT_FALSE(area.Get("holdfire/level").has_value());
}

TEST(BrowserStore, UnreadableEntriesAreMovedAsideWithOneLineAndTheRestIsKept) {
    struct Bad {
        const char* key;
        const char* value;
    };
    const Bad kBad[] = {
        {"holdfire/Coin", "12"},            // no type mark
        {"holdfire/Day", "i:12x"},          // trailing junk
        {"holdfire/ClaimedDay", "i:"},      // no digits
        {"holdfire/big", "i:99999999999"},  // beyond 32 bits
        {"holdfire/Open", "x:1"},           // unknown type
        {"holdfire/text", "s:%G1"},         // bad escape
        {"holdfire/cut", "s:ab%4"},         // escape cut short
        {"holdfire/wide", "s:\xC3\xA9"},    // raw non-ASCII text
        {"holdfire/bad%ZZkey", "i:1"},      // key that does not decode
    };
    MemoryStorageArea area;
    // The area is filled before the store exists, because the store sorts readable entries from
    // damaged ones while it is constructed.
    for (const Bad& b : kBad) area.Set(b.key, b.value);
    area.Set("holdfire/level", "i:12");
    area.Set("holdfire/Name", "s:ok");
    area.Set("other-site-key", "garbage");
    // Takes the name that the damaged Coin entry would be moved to, which forces the store to
    // choose another one.
    area.Set(std::string(BrowserStore::kAsidePrefix) + "Coin", "from an earlier visit");

    LogCapture log;
    BrowserStore store(area);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(store.movedAside(), static_cast<int>(std::size(kBad)));
    EXPECT_EQ(store.GetInt("level"), 12) << "readable progress is not thrown away";
    EXPECT_EQ(store.GetString("Name"), "ok");
    // The two are level and Name; neither the moved entries nor the key without the holdfire/
    // prefix count as progress.
    EXPECT_EQ(store.Entries().size(), 2u);
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.key);
        EXPECT_FALSE(area.Get(b.key).has_value());
        // Skips the nine characters of "holdfire/", so "holdfire/Day" is looked for under the
        // aside prefix followed by "Day". Coin gets "#2" since its plain name is taken.
        const std::string aside = std::string(BrowserStore::kAsidePrefix) + (b.key + 9);
        const std::string kept = std::string(b.key) == "holdfire/Coin" ? aside + "#2" : aside;
        EXPECT_EQ(area.Get(kept), b.value) << "moved aside unchanged";
    }
    EXPECT_EQ(area.Get(std::string(BrowserStore::kAsidePrefix) + "Coin"), "from an earlier visit");
    EXPECT_EQ(area.Get("other-site-key"), "garbage") << "entries of others are not ours to touch";

    LogCapture second;
    BrowserStore reloaded(area);
    EXPECT_EQ(second.Count(LogLevel::Error), 0) << "moved-aside entries are not reported again";
    EXPECT_EQ(reloaded.GetInt("level"), 12);
}

TEST(BrowserStore, RefusedWritesStayVisibleAndAreRetriedOnSave) {
    MemoryStorageArea area;
    BrowserStore store(area);
    store.SetInt("level", 1);
    // From here the area keeps its old contents while the store's own values move on, so the two
    // can be told apart.
    area.SetRefuseWrites(true);
    LogCapture log;
    store.SetInt("level", 2);
    store.SetInt("Coin", 300);
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line, not one per write";
    EXPECT_EQ(store.GetInt("level"), 2) << "the run goes on with the new value";
    EXPECT_EQ(area.Get("holdfire/level"), "i:1");
    // The two are level and Coin. Gone was never stored, and deleting it also drops its waiting
    // write; otherwise a later Save would bring it back.
    EXPECT_EQ(store.pendingWrites(), 2u) << "a deleted key is not retried";

    store.Save();
    // A Save that is refused again must keep both writes queued.
    EXPECT_EQ(store.pendingWrites(), 2u);
    area.SetRefuseWrites(false);
    store.Save();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(area.Get("holdfire/level"), "i:2");
    EXPECT_EQ(area.Get("holdfire/Coin"), "i:300");
    EXPECT_FALSE(area.Get("holdfire/Gone").has_value());

    // Between frames the retries go on without a Save, and the play interface can tell.
    EXPECT_FALSE(store.writesFailing());
    area.SetRefuseWrites(true);
    store.SetInt("level", 3);
    for (int i = 0; i < 2 * BrowserStore::kRetryFrames; ++i) store.RetryWrites();
    EXPECT_TRUE(store.writesFailing());
    area.SetRefuseWrites(false);
    // With writes accepted again, kRetryFrames calls are enough for one retry to come round and
    // clear the failing state.
    for (int i = 0; i < BrowserStore::kRetryFrames; ++i) store.RetryWrites();
    EXPECT_FALSE(store.writesFailing());
    EXPECT_EQ(area.Get("holdfire/level"), "i:3");
}

TEST(BrowserStore, EncodingRoundTripsEveryByte) {
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end. Zero is
    // included, so an embedded NUL must survive as well.
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    const std::string encoded = BrowserStore::Encode(all);
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison, so this
    // accepts printable ASCII alone.
    for (const char c : encoded) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    EXPECT_EQ(BrowserStore::Decode(encoded), all);
}

}  // namespace
}  // namespace hf
