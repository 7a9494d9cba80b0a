/*
 * Builds the backend-independent steps on the virtual calls: a counter that stops at the maximum,
 * nested batches, and one revision source shared by all stores.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/core/Log.h"

namespace hf {

std::int32_t KeyValueStore::IncrementOrStart(std::string_view key) {
    if (!HasKey(key)) {
        SetInt(key, 1);
        return 1;
    }
    const std::int32_t current = GetInt(key);
    if (current == std::numeric_limits<std::int32_t>::max()) {
        // Wrapping to the minimum would turn a counter negative; keeping the value is harmless.
        Log::Warning("store: ", key, " is at the largest storable value; it stays ", current);
        return current;
    }
    const std::int32_t next = current + 1;
    SetInt(key, next);
    return next;
}

void KeyValueStore::CommitBatch() {
    if (batchDepth_ == 0) {
        Log::Warning("store: a batch was committed that never began; ignored");
        return;
    }
    // The depth drops first, so inBatch() is already false inside the outermost WriteBatch and a
    // Save made there runs at once.
    if (--batchDepth_ == 0) WriteBatch();
}

std::uint64_t KeyValueStore::NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace hf
