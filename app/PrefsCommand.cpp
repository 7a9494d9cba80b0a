// `holdfire prefs`: lists the keys of a save file as `key=value`, sorted, text values quoted.
// --set and --delete edit it first, in the order given, and the edits are saved before listing.
// Every option is checked before the save is touched, so a bad word changes nothing.

#include <filesystem>
#include <iostream>
#include <variant>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/SaveOption.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SavePath.h"
#include "platform/store/SqliteStore.h"

namespace hf::app {

namespace {

// One pending change from the command line. `number` counts only for SetInt and `text` only for
// SetText.
struct Edit {
    enum class Kind { SetInt, SetText, Delete } kind;
    std::string key;
    std::int32_t number = 0;
    std::string text;
};

/// Undoes QuoteText's escapes for the \" and \\ a shell user types; other bytes pass through.
std::optional<std::string> Unquote(std::string_view quoted) {
    std::string out;
    // The bounds step over the first and last characters, which the caller has already found to be
    // quotes.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '\\') {
            if (i + 2 >= quoted.size()) return std::nullopt;  // a lone backslash before the quote
            switch (char next = quoted[++i]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case '"':
                case '\\': out += next; break;
                // An unknown escape is refused rather than kept as it stands; this includes the
                // \xHH form that QuoteText prints for other control bytes.
                default: return std::nullopt;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Checks one KEY=VALUE word and appends an edit only when all of it is good. The first '=' ends
// the key, so a key set here cannot contain one, while a text value can: a=\"b=c\" stores b=c
// under a.
std::optional<std::string> ParseSet(std::string_view word, std::vector<Edit>& edits) {
    auto eq = word.find('=');
    if (eq == std::string_view::npos || eq == 0) return "expected KEY=INT or KEY=\"TEXT\"";
    Edit edit;
    edit.key = std::string(word.substr(0, eq));
    std::string_view value = word.substr(eq + 1);
    // The size test keeps a single quote character from serving as both the opening and the
    // closing one; it falls to the integer branch and is refused there.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        auto text = Unquote(value);
        if (!text) return "the quoted text has a stray backslash (use \\\" \\\\ \\n \\t)";
        edit.kind = Edit::Kind::SetText;
        edit.text = std::move(*text);
    } else {
        auto number = ParseInteger(value);
        // ParseInteger covers 64 bits, so the narrower range has to be tested before the cast:
        // 2147483648 parses but is refused here.
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            return "expected KEY=INT (a 32-bit whole number) or KEY=\"TEXT\"";
        }
        edit.kind = Edit::Kind::SetInt;
        edit.number = static_cast<std::int32_t>(*number);
    }
    edits.push_back(std::move(edit));
    return std::nullopt;
}

void Apply(const Edit& edit, KeyValueStore& store) {
    switch (edit.kind) {
        case Edit::Kind::SetInt: store.SetInt(edit.key, edit.number); break;
        case Edit::Kind::SetText: store.SetString(edit.key, edit.text); break;
        case Edit::Kind::Delete: store.DeleteKey(edit.key); break;
    }
}

}  // namespace

// Runs in a fixed order: parse all options, check the path, take the lock, open the store, edit,
// save, list. The option callbacks merely fill `savePath` and `edits`, so each refusal before the
// edit loop leaves the keys as they were.
int RunPrefsCommand(const Args& args) {
    std::string savePath;
    std::vector<Edit> edits;
    const std::vector<OptionSpec> table{
        {"--save", "PATH", "the save file (default: the player's save)",
         [&](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             savePath = std::string(v);
             return std::nullopt;
         }},
        {"--set", "KEY=VALUE", "store an integer (KEY=12) or a text (KEY=\"text\"); repeatable",
         [&](std::string_view v) { return ParseSet(v, edits); }},
        {"--delete", "KEY", "delete a key; repeatable",
         [&](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a key";
             // Deletions share the list with --set, which keeps the order across both options:
             // "--set a=1 --delete a" ends without the key, the reverse order ends with a=1.
             edits.push_back({Edit::Kind::Delete, std::string(v), 0, {}});
             return std::nullopt;
         }},
    };
    switch (ParseOptions("prefs", args, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("prefs",
                       "List every key of a save as key=value (sorted, text quoted), after "
                       "applying the edits in order.",
                       table, std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    // The folder check is for a path the user named; the default path goes without it.
    if (savePath.empty()) {
        savePath = DefaultSavePath();
    } else if (auto problem = SaveFolderProblem(savePath)) {
        std::cerr << "holdfire prefs: cannot use --save " << savePath << ": " << *problem << '\n';
        return kExitUsage;
    }
    // The error_code overload does not throw; a path that cannot be examined counts as not
    // existing. This must be asked before the store is opened, since opening may create the file
    // and the answer is used again below.
    std::error_code ec;
    const bool existed = std::filesystem::exists(savePath, ec);
    if (!existed && edits.empty()) {
        // Listing never makes a save: a mistyped path would otherwise list an empty new one.
        std::cerr << "holdfire prefs: there is no save at " << savePath << '\n';
        return kExitUsage;
    }

    // Taken before the store is opened and declared ahead of it, so the store is destroyed first
    // and the lock object covers its whole life.
    const SaveLock lock = SaveLock::Acquire(savePath);
    if (lock.state() == SaveLock::State::HeldElsewhere) {
        std::cerr << SaveInUseLine("prefs", savePath, lock.holderPid()) << '\n';
        return kExitUsage;
    }
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(savePath);
    if (store->isForeign()) {
        std::cerr << ForeignSaveLine("prefs", savePath) << '\n';
        return kExitUsage;
    }
    // A save that could only be read is still listed; one that gave nothing cannot be used.
    if (!store->isPersistent() && (!edits.empty() || store->Entries().empty())) {
        std::cerr << "holdfire prefs: cannot open the save " << savePath
                  << (edits.empty() ? "\n" : " for writing; nothing was changed\n");
        return kExitUsage;
    }
    // Notices go to the error stream, so standard output carries nothing but the key lines and can
    // be piped into another tool.
    if (!existed) std::cerr << "holdfire prefs: made a new save at " << savePath << '\n';
    if (!edits.empty()) {
        // Later edits to the same key win, as they are applied in command-line order and saved
        // together once.
        for (const Edit& edit : edits) Apply(edit, *store);
        store->Save();
    }
    for (const KeyValueStore::Entry& entry : store->Entries()) {
        std::cout << entry.key << '=';
        // The value is either a 32-bit integer or a text; std::get would throw on a third kind, so
        // a new one needs its own branch here.
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            std::cout << *number;
        } else {
            std::cout << QuoteText(std::get<std::string>(entry.value));
        }
        std::cout << '\n';
    }
    return kExitOk;
}

}  // namespace hf::app
