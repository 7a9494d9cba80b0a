#pragma once
// The persistent key-value store: everything the game remembers between runs.
//
// Contract (the game relies on exactly this):
// - GetInt(key) is the stored integer, 0 when the key is missing; GetInt(key, def) gives `def`
//   when missing. A text value read as an integer is 0 (or `def`).
// - HasKey is true whatever the value's type or value.
// - SetInt / SetString create or overwrite; every later read in the same run sees the new value at
//   once, and the write reaches durable storage without waiting for Save (see each backend for
//   what a kill or power cut can lose).
// - GetString is the stored text, "" when missing or not text.
// - DeleteKey removes the key; HasKey is then false and GetInt 0.
// - Save forces everything written so far onto the device's storage.
// - A batch (a Batch object alive, or BeginBatch .. CommitBatch) makes its writes one step:
//   reads see each write at once, as always, but the writes reach storage together when the
//   batch commits, so a kill at any moment leaves either all of them stored or none. Batches
//   nest: only the outermost commit writes. Storage that refuses a batch retries it on Save
//   (each backend says how whole a refused batch stays). The memory store has nothing to keep;
//   a batch changes nothing there.
// - Storage that refuses writes (busy, full, read-only) never holds up a frame: the values stay
//   readable, wait in memory and are tried again by RetryWrites. writesFailing() is true while
//   they wait, so the player can be told that progress is not being saved.
// Keys and text values are data: any bytes are stored and returned unchanged.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hf {

class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~KeyValueStore() = default;

    virtual std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view text) = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Save() = 0;
    /// Every stored entry, sorted by key (for tools and tests).
    virtual std::vector<Entry> Entries() const = 0;
    /// Called once a frame: writes the storage refused are tried again every so often, without
    /// waiting on it. Costs nothing while nothing waits.
    virtual void RetryWrites() {}
    /// What the game wrote is not reaching storage right now (kept in memory, being retried).
    virtual bool writesFailing() const { return false; }

    /// A number that changes with every set or delete and is never handed out twice in a run, so
    /// a reader polling each frame can skip a store that has not changed since it last looked.
    /// A backend that cannot tell returns a new number on every call.
    virtual std::uint64_t revision() const { return NextRevision(); }

    // The two compound steps the game uses.
    /// When the key is missing, stores `initial`; an existing value is never touched.
    void CreateIfMissing(std::string_view key, std::int32_t initial) {
        if (!HasKey(key)) SetInt(key, initial);
    }
    /// The stored value plus 1 when the key exists, else 1. Returns the new value. A stored
    /// value already at the 32-bit maximum (a tampered save) is kept, with one warning line.
    std::int32_t IncrementOrStart(std::string_view key);

    void BeginBatch() { ++batchDepth_; }
    void CommitBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    /// The writes made while it lives are one step (see the contract above).
    class Batch {
    public:
        explicit Batch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
        ~Batch() { store_.CommitBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

protected:
    static std::uint64_t NextRevision();
    /// The outermost batch has ended: write everything it changed as one step.
    virtual void WriteBatch() {}

private:
    int batchDepth_ = 0;
};

}  // namespace hf
