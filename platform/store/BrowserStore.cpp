/*
 * Keeps a key-value store in the browser's localStorage, or in a memory area with the same
 * interface. Reads are answered from `values_`, filled once by the constructor; a change goes to
 * `values_` first and then to the area as an encoded entry. Inside a batch, changed keys only
 * collect in `batch_`, and WriteBatch stores them behind a journal that the next construction can
 * replay if the page closes midway. Keys the browser refuses wait in `pending_` until Save or
 * RetryWrites gets them stored.
 */
#include "platform/store/BrowserStore.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace hf {

// --- the memory area ------------------------------------------------------------------------

std::optional<std::string> MemoryStorageArea::Get(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorageArea::Set(const std::string& key, const std::string& value) {
    // Acts like full or blocked storage: writes fail, while reading and removing still work.
    if (refuseWrites_) return false;
    entries_[key] = value;
    return true;
}

void MemoryStorageArea::Remove(const std::string& key) { entries_.erase(key); }

std::vector<std::string> MemoryStorageArea::Keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

// --- the page's localStorage ----------------------------------------------------------------

#if defined(__EMSCRIPTEN__)

// The blocks up to "clang-format on" are JavaScript, which the C++ formatter would break.
// clang-format off
// Every call guards against storage that throws (blocked by the browser's privacy settings).
EM_JS(int, hf_storage_available, (), {
    try {
        var s = window.localStorage;
        // A trial write is needed because storage can be present and still throw on setItem.
        // Storage with no room left therefore also counts as unavailable.
        s.setItem('holdfire.probe', '1');
        s.removeItem('holdfire.probe');
        return 1;
    } catch (e) {
        return 0;
    }
});

// Returns a malloc'd copy that the caller must free, or 0 for a missing key. An empty value is not
// null, so it comes back as an allocated empty string; the extra byte holds the terminator.
EM_JS(char*, hf_storage_get, (const char* key), {
    var v = null;
    try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

EM_JS(int, hf_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, hf_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

EM_JS(int, hf_storage_count, (), {
    try { return window.localStorage.length; } catch (e) { return 0; }
});

EM_JS(char*, hf_storage_key, (int index), {
    var k = null;
    try { k = window.localStorage.key(index); } catch (e) {}
    if (k === null) return 0;
    var n = lengthBytesUTF8(k) + 1;
    var p = _malloc(n);
    stringToUTF8(k, p, n);
    return p;
});
// clang-format on

namespace {

// Takes ownership of a string allocated on the JavaScript side and frees it once copied. The copy
// ends at the first zero byte, which costs stored values nothing because Encode writes that byte
// as %00.
std::optional<std::string> TakeJsString(char* p) {
    if (p == nullptr) return std::nullopt;
    std::string out(p);
    std::free(p);
    return out;
}

class LocalStorageArea final : public WebStorageArea {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        return TakeJsString(hf_storage_get(key.c_str()));
    }
    bool Set(const std::string& key, const std::string& value) override {
        return hf_storage_set(key.c_str(), value.c_str()) != 0;
    }
    void Remove(const std::string& key) override { hf_storage_remove(key.c_str()); }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> out;
        const int count = hf_storage_count();
        for (int i = 0; i < count; ++i) {
            // A null name, from an index past the end or a read that threw, is skipped.
            if (auto key = TakeJsString(hf_storage_key(i))) out.push_back(std::move(*key));
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<WebStorageArea> OpenLocalStorage() {
    if (hf_storage_available() == 0) return nullptr;
    return std::make_unique<LocalStorageArea>();
}

#else

std::unique_ptr<WebStorageArea> OpenLocalStorage() { return nullptr; }

#endif

// --- encoding -------------------------------------------------------------------------------

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

// Leaves only printable ASCII, with '%' itself escaped so that decoding is unambiguous: "50%" and
// a line break become "50%25%0A".
std::string BrowserStore::Encode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Bytes from 0x80 up may be negative as plain char, which would make the table index below
        // negative.
        const auto c = static_cast<unsigned char>(ch);
        if (Printable(c) && c != '%') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// The inverse of Encode, strict about damage: a raw control or non-ASCII byte, a cut escape such
// as "%4" or a bad digit fails the whole text. Lower-case hex digits are accepted too.
std::optional<std::string> BrowserStore::Decode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto c = static_cast<unsigned char>(encoded[i]);
        if (!Printable(c)) return std::nullopt;
        if (c != '%') {
            out.push_back(encoded[i]);
            continue;
        }
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int hi = HexDigit(encoded[i + 1]);
        const int lo = HexDigit(encoded[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

// The tag keeps the type: the number 5 is stored as "i:5" and the text 5 as "s:5".
std::string BrowserStore::EncodeValue(const Value& value) {
    if (const auto* n = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*n);
    return "s:" + Encode(std::get<std::string>(value));
}

std::optional<KeyValueStore::Value> BrowserStore::DecodeValue(std::string_view stored) {
    if (stored.size() < 2 || stored[1] != ':') return std::nullopt;
    const std::string_view body = stored.substr(2);
    if (stored[0] == 'i') {
        std::int32_t n = 0;
        const char* end = body.data() + body.size();
        const auto [ptr, ec] = std::from_chars(body.data(), end, n);
        // The whole body must be one 32-bit number: "i:", "i:12x" and "i:2147483648" are all
        // refused, while "s:" is a valid empty text.
        if (body.empty() || ec != std::errc() || ptr != end) return std::nullopt;
        return Value(n);
    }
    if (stored[0] == 's') {
        auto text = Decode(body);
        if (!text) return std::nullopt;
        return Value(std::move(*text));
    }
    return std::nullopt;
}

// --- the store ------------------------------------------------------------------------------

BrowserStore::BrowserStore(WebStorageArea& area) : area_(area) {
    // Has to run before the entries are read, so that `values_` is filled with the finished batch
    // and not with a mix of old and new values.
    ReplayJournal();
    std::vector<std::string> unreadable;
    for (const std::string& raw : area_.Keys()) {
        if (raw.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        const std::optional<std::string> key = Decode(std::string_view(raw).substr(kPrefix.size()));
        const std::optional<std::string> stored = area_.Get(raw);
        std::optional<Value> value;
        if (key && stored) value = DecodeValue(*stored);
        if (!value) {
            unreadable.push_back(raw);
            continue;
        }
        if (const auto* number = std::get_if<std::int32_t>(&*value)) {
            values_.SetInt(*key, *number);
        } else {
            values_.SetString(*key, std::get<std::string>(*value));
        }
    }
    // Moved aside, not deleted: whoever looks into a damaged save still finds what it held.
    for (const std::string& raw : unreadable) {
        std::string aside = std::string(kAsidePrefix) + raw.substr(kPrefix.size());
        // Never overwrites an entry set aside earlier: a taken name gets "#2", then "#3" and so
        // on.
        for (int n = 2; area_.Get(aside).has_value(); ++n) {
            aside =
                std::string(kAsidePrefix) + raw.substr(kPrefix.size()) + "#" + std::to_string(n);
        }
        // The original goes only once its copy is stored; if the browser refuses the copy, the
        // entry stays where it is.
        if (area_.Set(aside, area_.Get(raw).value_or(std::string()))) area_.Remove(raw);
        ++movedAside_;
    }
    if (movedAside_ > 0) {
        Log::Error("store: ", movedAside_, " unreadable browser storage entr",
                   movedAside_ == 1 ? "y" : "ies", " moved aside under ", kAsidePrefix,
                   "; those keys start fresh");
    }
}

std::int32_t BrowserStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

bool BrowserStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

void BrowserStore::SetInt(std::string_view key, std::int32_t value) {
    values_.SetInt(key, value);
    Write(std::string(key));
}

void BrowserStore::SetString(std::string_view key, std::string_view text) {
    values_.SetString(key, text);
    Write(std::string(key));
}

std::string BrowserStore::GetString(std::string_view key) const { return values_.GetString(key); }

void BrowserStore::DeleteKey(std::string_view key) {
    if (!values_.HasKey(key)) return;
    const std::string name(key);
    values_.DeleteKey(key);
    if (inBatch()) {
        // With no value left in `values_`, the key is journaled as "-" and removed from the area
        // by Apply.
        batch_.insert(name);
        return;
    }
    // Without this, a refused key would stay in `pending_` for good, because Write returns early
    // for a key that has no value.
    pending_.erase(name);
    area_.Remove(std::string(kPrefix) + Encode(name));
}

// A journal is one line per key: the encoded key, a tab, and the storage value or "-" for a
// removed key. Encoded keys and values never hold a tab or a line break.
void BrowserStore::WriteBatch() {
    if (batch_.empty()) return;
    std::string journal;
    for (const std::string& key : batch_) {
        const Value* value = values_.Find(key);
        journal += Encode(key);
        journal += '\t';
        journal += value != nullptr ? EncodeValue(*value) : std::string("-");
        journal += '\n';
    }
    const std::set<std::string> keys = std::move(batch_);
    batch_.clear();
    // The journal goes in before the first entry changes and comes out after the last. Replaying
    // it over a partly applied batch is harmless, since it sets the same final values again. If it
    // cannot be stored, the keys are still applied, one by one.
    const bool journaled = area_.Set(std::string(kJournalKey), journal);
    for (const std::string& key : keys) Apply(key);
    if (journaled) area_.Remove(std::string(kJournalKey));
}

void BrowserStore::ReplayJournal() {
    const std::optional<std::string> journal = area_.Get(std::string(kJournalKey));
    if (!journal) return;
    // Checked whole before anything is applied: a journal that does not read is left out
    // entirely, keeping the old values.
    std::vector<std::pair<std::string, std::string>> lines;
    bool readable = true;
    std::size_t at = 0;
    while (at < journal->size()) {
        const std::size_t end = journal->find('\n', at);
        const std::size_t tab = journal->find('\t', at);
        // Each search runs to the end of the journal, so a line without a tab finds a later line's
        // tab, beyond `end`. A last line cut off before its line break fails as well.
        if (end == std::string::npos || tab == std::string::npos || tab > end) {
            readable = false;
            break;
        }
        const std::string_view line(journal->data() + at, end - at);
        // `tab` counts from the start of the journal, `line` from `at`, hence the subtraction.
        const std::string_view value = line.substr(tab - at + 1);
        const std::optional<std::string> key = Decode(line.substr(0, tab - at));
        if (!key || (value != "-" && !DecodeValue(value))) {
            readable = false;
            break;
        }
        // Encoding the decoded key again gives exactly the name Write uses, even if the journal
        // spelled an escape differently.
        lines.emplace_back(std::string(kPrefix) + Encode(*key), std::string(value));
        at = end + 1;
    }
    if (!readable) {
        Log::Error("store: the browser storage's unfinished batch cannot be read; it is dropped");
    } else {
        for (const auto& [raw, value] : lines) {
            if (value == "-") {
                area_.Remove(raw);
            } else if (!area_.Set(raw, value)) {
                // Kept, to be replayed on the next visit rather than lost half-applied.
                Log::Error("store: the browser refused to finish an unfinished batch; it is kept");
                return;
            }
        }
        Log::Info("store: finished a batch of ", lines.size(), " values cut short last visit");
    }
    area_.Remove(std::string(kJournalKey));
}

void BrowserStore::Apply(const std::string& key) {
    if (values_.Find(key) != nullptr) {
        Write(key);
        return;
    }
    pending_.erase(key);
    area_.Remove(std::string(kPrefix) + Encode(key));
}

// Stores the key's current value, or only notes the key while a batch is open. A refused write
// keeps the key in `pending_`, and the error is logged once until Save manages to empty that set.
void BrowserStore::Write(const std::string& key) {
    const Value* value = values_.Find(key);
    if (value == nullptr) return;
    if (inBatch()) {
        batch_.insert(key);
        return;
    }
    if (area_.Set(std::string(kPrefix) + Encode(key), EncodeValue(*value))) {
        pending_.erase(key);
        return;
    }
    pending_.insert(key);
    if (!warnedRefused_) {
        Log::Error(
            "store: the browser refused to store ", key,
            " (storage full or blocked); progress is kept for this visit and retried on save");
        warnedRefused_ = true;
    }
}

void BrowserStore::Save() {
    // Works on a copy because Write erases stored keys from `pending_` during the loop.
    const std::set<std::string> keys = pending_;
    for (const std::string& key : keys) Write(key);
    if (pending_.empty()) warnedRefused_ = false;
}

void BrowserStore::RetryWrites() {
    // The order of the tests matters: the countdown moves only while something is pending and no
    // batch is open. When it reaches zero it is reset and one Save is tried, which keeps a full
    // storage from being written to on every call.
    if (pending_.empty() || inBatch() || --framesToRetry_ > 0) return;
    framesToRetry_ = kRetryFrames;
    Save();
}

std::vector<KeyValueStore::Entry> BrowserStore::Entries() const { return values_.Entries(); }

}  // namespace hf
