#pragma once
// The browser store: the key-value contract on the browser's own persistent storage
// (localStorage). One storage entry per key, under a prefix, with its type in the value:
// "i:<decimal>" for integers, "s:<text>" for text. Keys and texts are percent-encoded where
// they are not printable ASCII, so any bytes survive the browser's UTF-16 strings unchanged.
//
// Every write goes to storage at once (a reload or a closed tab keeps it). Reads come from a
// mirror filled on open. An entry under the prefix that cannot be read (bad type mark, bad
// number, bad encoding) is moved aside under kAsidePrefix, never deleted, with one log line for
// the lot; the readable entries stay. A write the browser refuses (storage full, storage
// blocked) keeps the value in the mirror, logs once, and is tried again on Save and now and then
// between frames.
//
// localStorage has no transactions, but one setItem is atomic. A batch is first written whole
// as one journal entry (kJournalKey), then applied entry by entry, then the journal is removed.
// Opening the store replays a journal left behind by a kill, so a kill leaves the old values
// (journal not yet written) or the new ones (journal replayed), never a mix. That holds while
// the browser accepts the writes: a journal or a write it refuses (storage full) falls back to
// the refused writes being retried on Save, and a page closed before they succeed keeps what
// the browser did accept.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace hf {

/// A persistent string-to-string area shaped like the browser's localStorage. Its keys are
/// the raw storage keys (prefix included).
class WebStorageArea {
public:
    virtual ~WebStorageArea() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    /// False when the area refuses the write (full or blocked).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

/// The area kept in memory: for tests, and the fallback when the browser gives no storage.
class MemoryStorageArea final : public WebStorageArea {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() const override;

    /// Further writes are refused while set (a full or blocked storage).
    void SetRefuseWrites(bool refuse) { refuseWrites_ = refuse; }
    const std::map<std::string, std::string>& entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
    bool refuseWrites_ = false;
};

/// The page's localStorage, or nullptr when there is none (not a browser, or storage blocked).
std::unique_ptr<WebStorageArea> OpenLocalStorage();

class BrowserStore final : public KeyValueStore {
public:
    static constexpr std::string_view kPrefix = "holdfire/";
    static constexpr std::string_view kAsidePrefix = "holdfire.unreadable/";
    static constexpr std::string_view kJournalKey = "holdfire.journal";

    /// Reads every entry under kPrefix from `area`, which must outlive the store.
    explicit BrowserStore(WebStorageArea& area);

    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view text) override;
    std::string GetString(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// Every write is already stored; this retries the writes the browser refused.
    void Save() override;
    /// Frames between two tries of refused writes between frames (half a second at 60 a second).
    static constexpr int kRetryFrames = 30;
    void RetryWrites() override;
    bool writesFailing() const override { return !pending_.empty(); }
    std::vector<Entry> Entries() const override;
    /// Every value is read from `values_`, so its changes are the store's.
    std::uint64_t revision() const override { return values_.revision(); }

    /// Entries moved aside when the store opened.
    int movedAside() const { return movedAside_; }
    /// Writes refused and waiting for Save.
    std::size_t pendingWrites() const { return pending_.size(); }

    /// The storage form of a key or text: printable ASCII other than '%' as is, every other
    /// byte as %XX.
    static std::string Encode(std::string_view bytes);
    /// The bytes of an encoded form; nothing when it is not one.
    static std::optional<std::string> Decode(std::string_view encoded);
    /// The storage value of a stored value, and back (nothing when unreadable).
    static std::string EncodeValue(const Value& value);
    static std::optional<Value> DecodeValue(std::string_view stored);

private:
    void Write(const std::string& key);
    void WriteBatch() override;
    /// Applies and removes a journal a kill left behind.
    void ReplayJournal();
    /// Writes `key`'s value, or removes it when the value is gone, straight to the area.
    void Apply(const std::string& key);

    WebStorageArea& area_;
    MemoryStore values_;             // every value, read from here; the area is written through
    std::set<std::string> pending_;  // keys whose last write or delete the area refused
    std::set<std::string> batch_;    // keys changed by the open batch
    int movedAside_ = 0;
    bool warnedRefused_ = false;
    int framesToRetry_ = kRetryFrames;
};

}  // namespace hf
