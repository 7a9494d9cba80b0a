#pragma once
// The in-memory store: the default when no save file is wanted (tests, bot runs) and the
// fallback when the save file cannot be opened. Nothing outlives the object.

#include <map>

#include "platform/store/KeyValueStore.h"

namespace hf {

class MemoryStore : public KeyValueStore {
public:
    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view text) override;
    std::string GetString(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// Nothing to write: the values live only in memory.
    void Save() override {}
    std::vector<Entry> Entries() const override;

    /// The stored value, or null when the key is missing.
    const Value* Find(std::string_view key) const;

    std::uint64_t revision() const override { return revision_; }

private:
    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t revision_ = NextRevision();
};

}  // namespace hf
