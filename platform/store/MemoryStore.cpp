/*
 * Keeps the values in one ordered map and takes a fresh revision number on each change.
 * SqliteStore reads through it as a mirror, so its lookup and type rules apply there too.
 */
#include "platform/store/MemoryStore.h"

namespace hf {

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    // Text counts as missing here: with "7" stored as text, GetInt(key, 5) gives 5.
    return value != nullptr ? *value : defaultValue;
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    // Replaces the whole variant, so a text entry turns into an integer; the revision moves even
    // for an equal value.
    values_.insert_or_assign(std::string(key), Value(value));
    revision_ = NextRevision();
}

void MemoryStore::SetString(std::string_view key, std::string_view text) {
    values_.insert_or_assign(std::string(key), Value(std::string(text)));
    revision_ = NextRevision();
}

std::string MemoryStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string();
}

void MemoryStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        revision_ = NextRevision();
    }
}

// The pointer leads into the map, so it dangles once that key is deleted.
const KeyValueStore::Value* MemoryStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

std::vector<KeyValueStore::Entry> MemoryStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace hf
