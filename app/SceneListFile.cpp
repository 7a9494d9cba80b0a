/*
 * Reads the scene list from JSON and accepts it only if it fits the numbering and naming that the
 * game's flow relies on. ParseSceneList first checks the entries one by one, then sorts them by
 * build index, then checks the rules that span the whole list. Problems gather in one result so
 * that a single run reports many of them, but a later stage starts only when the earlier one found
 * none. Scenes and progression are filled in at the very end, so a result with problems carries
 * neither. InstallProgression puts the counts into a world and leaves the world as it was on
 * failure.
 */
#include "app/SceneListFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>

#include "app/ContentJson.h"
#include "game/flow/SceneKinds.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace hf::app {

namespace {

using nlohmann::json;

// Both the check and the error text read this array, so a kind added here is accepted and listed
// in messages together.
constexpr std::array<std::string_view, 4> kKnownKinds{
    game::scenekind::Loader, game::scenekind::Level, game::scenekind::Boss, game::scenekind::Daily};

bool IsKnownKind(std::string_view kind) {
    for (std::string_view k : kKnownKinds) {
        if (k == kind) return true;
    }
    return false;
}

std::string KnownKindsText() {
    std::string out;
    for (std::string_view k : kKnownKinds) {
        if (!out.empty()) out += ", ";
        out += '"';
        out += k;
        out += '"';
    }
    return out;
}

// One scene while it is being checked. The array position is kept apart from the build index
// because sorting moves the entries, and the messages must still point at the place in the file.
struct Entry {
    int buildIndex = -1;
    std::string name;
    std::string kind;
    std::size_t at = 0;  // position in the file's array, for the problem lines
};

// At(3, "kind") gives "scenes[3].kind"; an empty field names the whole entry, "scenes[3]".
std::string At(std::size_t i, std::string_view field) {
    std::string out = "scenes[" + std::to_string(i) + "]";
    if (!field.empty()) out += "." + std::string(field);
    return out;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

using Report = std::function<void(std::string field, std::string what)>;

// ---- the order and names the flow relies on ---------------------------------------------------

/// The "bossOrder" list: its entries (empty texts where an entry is not a name), or nothing when
/// the list is missing or not a list.
std::optional<std::vector<std::string>> ReadBossOrder(const json& doc, const Report& problem) {
    auto it = doc.find("bossOrder");
    if (it == doc.end()) {
        problem("bossOrder", "missing; the boss scenes of the first play-through in play order");
        return std::nullopt;
    }
    if (!it->is_array()) {
        problem("bossOrder", "expected a list of boss scene names");
        return std::nullopt;
    }
    // A random run's number is drawn from 1 to the list's length - 1, so one entry leaves none.
    if (it->size() < 2) problem("bossOrder", "needs at least 2 entries");
    std::vector<std::string> order;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            problem("bossOrder[" + std::to_string(i) + "]", "expected a scene name");
            // An empty text holds the place of a bad entry, so the positions in later messages
            // still match the file. The progression check skips it, as it has been reported here.
            order.emplace_back();
        } else {
            order.push_back(item.get<std::string>());
        }
    }
    return order;
}

/// The number n of a boss scene named "NewBossLevel" + n (decimal, no leading zero) in 0..last.
std::optional<int> BossNumber(std::string_view name, int last) {
    // Compares with the names the game itself builds instead of parsing digits, so
    // "NewBossLevel07" matches nothing.
    for (int n = 0; n <= last; ++n) {
        if (name == game::scenename::Boss(n)) return n;
    }
    return std::nullopt;
}

/// Checks the scenes (in build order) against the flow's rules; `order` is the boss list when it
/// could be read.
void CheckProgressionRules(const std::vector<Entry>& scenes,
                           const std::optional<std::vector<std::string>>& order,
                           const Report& problem) {
    namespace kind = game::scenekind;
    namespace name = game::scenename;
    // The scenes come in sorted, not empty and without gaps, so the front is build index 0 and
    // position b below is build index b.
    if (scenes.front().kind != kind::Loader) {
        problem(At(scenes.front().at, "kind"),
                Quoted(scenes.front().kind) + " at build index 0; the game starts there, so it " +
                    "must be the \"loader\"");
    }

    const auto levels = static_cast<int>(std::count_if(
        scenes.begin(), scenes.end(), [](const Entry& e) { return e.kind == kind::Level; }));
    if (levels == 0) problem("scenes", "has no scene of kind \"level\"");
    const std::string fill = "; the " + std::to_string(levels) +
                             " normal levels must fill build indexes 1 to " +
                             std::to_string(levels);
    // The second bound matters when no loader is present: with three scenes that are all levels,
    // `levels` is 3 and index 3 would lie past the end.
    for (int b = 1; b <= levels && b < static_cast<int>(scenes.size()); ++b) {
        const Entry& e = scenes[static_cast<std::size_t>(b)];
        if (e.kind != kind::Level) {
            problem(At(e.at, "kind"),
                    Quoted(e.kind) + " at build index " + std::to_string(b) + fill);
        }
    }

    // The keys are views of the names and the values point into `scenes`, so the vector must not
    // change while this map is in use.
    const std::map<std::string_view, const Entry*> byName = [&] {
        std::map<std::string_view, const Entry*> out;
        for (const Entry& e : scenes) out.emplace(e.name, &e);
        return out;
    }();
    // An unknown name and a name of another kind both give false, so the callers need no separate
    // test for a missing scene.
    auto isKind = [&](const std::string& scene, std::string_view k) {
        auto it = byName.find(scene);
        return it != byName.end() && it->second->kind == k;
    };

    if (order) {
        const auto bosses = static_cast<int>(order->size());
        // Runs 1 to bosses - 1 start at "LEVEL" r, build index 4r - 3, and take four levels.
        const int runs = std::max(bosses - 1, 0);
        for (int b = 1; b <= levels && b < static_cast<int>(scenes.size()); ++b) {
            const Entry& e = scenes[static_cast<std::size_t>(b)];
            // A scene of the wrong kind was reported by the loop above; judging its name as well
            // would add a second message for one mistake.
            if (e.kind != kind::Level) continue;
            // Rounds up to the run that level b belongs to. With four levels per boss, b = 5 gives
            // (5 + 3) / 4 = 2 and 5 % 4 = 1, so run 2 starts there if the boss list is long
            // enough; b = 6 is also in run 2 but must carry its normal level name.
            const int r = (b + name::LevelsPerBoss - 1) / name::LevelsPerBoss;
            const bool runStart = b % name::LevelsPerBoss == 1 && r <= runs;
            const std::string expected = runStart ? name::RunStart(r) : name::NormalLevel(b);
            if (e.name != expected) {
                problem(At(e.at, "name"),
                        Quoted(e.name) + " at build index " + std::to_string(b) + "; expected " +
                            Quoted(expected) +
                            (runStart ? " (random run " + std::to_string(r) + " starts there)"
                                      : " (a normal level that starts no random run)"));
            }
        }
        // With 4 bosses there are 3 runs, which take 4 * 3 = 12 normal levels; having more levels
        // than that is allowed.
        if (name::LevelsPerBoss * runs > levels) {
            problem("bossOrder", std::to_string(bosses) + " entries make random runs 1 to " +
                                     std::to_string(runs) + ", which need " +
                                     std::to_string(name::LevelsPerBoss * runs) +
                                     " normal levels; the list has " + std::to_string(levels));
        }

        // Boss scenes: "NewBossLevel" 0 (after the last normal level), 1 to bosses - 1 (the
        // random runs' ends) and bosses (in the boss list), each once.
        for (const Entry& e : scenes) {
            // This loop catches boss scenes with a wrong name and the next one catches needed
            // names that are absent, so a misspelt boss gives two messages. A list of 4 entries
            // asks for five scenes, numbers 0 to 4.
            if (e.kind == kind::Boss && !BossNumber(e.name, bosses)) {
                problem(At(e.at, "name"), Quoted(e.name) + " is a boss scene; boss scenes are " +
                                              Quoted(name::Boss(0)) + " to " +
                                              Quoted(name::Boss(bosses)));
            }
        }
        for (int n = 0; n <= bosses; ++n) {
            if (!isKind(name::Boss(n), kind::Boss)) {
                problem("scenes", "no boss scene " + Quoted(name::Boss(n)) + "; " +
                                      Quoted(name::Boss(0)) + " to " + Quoted(name::Boss(bosses)) +
                                      " are all needed");
            }
        }
        // Maps a boss name to the first position that listed it. The entries must be distinct and
        // numbered from 1 to the list's own length, so a list that passes holds each of those
        // bosses exactly once: four entries are some order of 1, 2, 3 and 4.
        std::map<std::string_view, std::size_t> listed;
        for (std::size_t i = 0; i < order->size(); ++i) {
            const std::string& entry = (*order)[i];
            if (entry.empty()) continue;
            const std::string field = "bossOrder[" + std::to_string(i) + "]";
            if (!isKind(entry, kind::Boss)) {
                problem(field, Quoted(entry) + " is not a boss scene of the list");
            } else if (BossNumber(entry, bosses).value_or(0) == 0) {
                // The fallback of 0 joins two cases: a name outside the numbering, and boss 0,
                // which is a valid scene but follows the last normal level and has no place in
                // this list.
                problem(field, Quoted(entry) + " is not one of " + Quoted(name::Boss(1)) + " to " +
                                   Quoted(name::Boss(bosses)));
            } else if (auto [it, fresh] = listed.emplace(entry, i); !fresh) {
                problem(field, Quoted(entry) + " is listed twice (also bossOrder[" +
                                   std::to_string(it->second) + "])");
            }
        }
    }

    // The built-in quest cards (used when daily.json is broken) name one scene per weekday.
    for (const Entry& e : scenes) {
        // Checked in both directions like the bosses: first that no daily scene has a foreign
        // name, then that each weekday's scene exists with the daily kind. This part does not need
        // the boss list, so it runs even when that could not be read.
        if (e.kind != kind::Daily) continue;
        bool known = false;
        for (int w = 0; w < static_cast<int>(name::kWeekdays.size()); ++w) {
            if (e.name == name::DailyQuest(w)) known = true;
        }
        if (!known) {
            problem(At(e.at, "name"), Quoted(e.name) + " is a daily scene; daily scenes are " +
                                          Quoted(name::DailyQuest(0)) + " to " +
                                          Quoted(name::DailyQuest(6)));
        }
    }
    for (int w = 0; w < static_cast<int>(name::kWeekdays.size()); ++w) {
        if (!isKind(name::DailyQuest(w), kind::Daily)) {
            problem("scenes", "no daily scene " + Quoted(name::DailyQuest(w)) +
                                  "; the built-in quest cards name one for every weekday");
        }
    }
}

}  // namespace

SceneListFileResult ParseSceneList(std::string_view text) {
    SceneListFileResult result;
    // Holds a reference to the local `result`, so it must not be kept beyond this call.
    const Report problem = [&](std::string field, std::string what) {
        result.problems.push_back(
            {std::string(kSceneListFileName), std::move(field), std::move(what)});
    };

    // The JSON reader gets the same problem list, so its findings come back with the ones made
    // here.
    const std::optional<json> parsed = ParseContentJson(text, kSceneListFileName, result.problems);
    if (!parsed) return result;
    const json& doc = *parsed;
    auto scenesIt = doc.find("scenes");
    if (scenesIt == doc.end() || !scenesIt->is_array()) {
        problem("scenes", scenesIt == doc.end() ? "missing" : "expected an array");
        return result;
    }
    if (scenesIt->empty()) {
        problem("scenes", "is empty; the loader scene at build index 0 is required");
        return result;
    }

    std::vector<Entry> entries;
    // Both maps remember the array position where a name or index was first used, so that a
    // duplicate can be reported with its counterpart.
    std::map<std::string, std::size_t, std::less<>> byName;
    std::map<int, std::size_t> byIndex;
    const json& scenes = *scenesIt;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const json& item = scenes[i];
        if (!item.is_object()) {
            problem(At(i, ""), "expected an object");
            continue;
        }
        Entry entry;
        entry.at = i;
        // A bad field clears this flag instead of leaving the loop, so the remaining fields of the
        // entry are still checked and reported in the same run.
        bool good = true;

        auto index = item.find("buildIndex");
        if (index == item.end()) {
            problem(At(i, "buildIndex"), "missing");
            good = false;
        } else if (!index->is_number_integer()) {
            // A number written as 1.0 ends up here too, since the JSON library stores it as
            // floating point.
            problem(At(i, "buildIndex"), "expected a whole number");
            good = false;
        } else {
            auto value = index->get<std::int64_t>();
            // The limit is the length of the array, bad entries included: five entries allow 0 to
            // 4. Checking the 64-bit value first keeps the cast to int below from cutting a huge
            // number down to a valid index.
            if (value < 0 || value >= static_cast<std::int64_t>(scenes.size())) {
                problem(At(i, "buildIndex"), std::to_string(value) + " is outside 0.." +
                                                 std::to_string(scenes.size() - 1));
                good = false;
            } else {
                entry.buildIndex = static_cast<int>(value);
                // The index is claimed even if another field of this entry turns out bad, so a
                // later entry using it is still reported. A failed emplace leaves the first owner
                // in place.
                auto [it, fresh] = byIndex.emplace(entry.buildIndex, i);
                if (!fresh) {
                    problem(At(i, "buildIndex"), std::to_string(value) + " is used twice (also " +
                                                     At(it->second, "") + ")");
                    good = false;
                }
            }
        }

        auto name = item.find("name");
        if (name == item.end()) {
            problem(At(i, "name"), "missing");
            good = false;
        } else if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
            problem(At(i, "name"), "expected a non-empty text");
            good = false;
        } else {
            entry.name = name->get<std::string>();
            auto [it, fresh] = byName.emplace(entry.name, i);
            if (!fresh) {
                problem(At(i, "name"),
                        "\"" + entry.name + "\" is used twice (also " + At(it->second, "") + ")");
                good = false;
            }
        }

        auto kind = item.find("kind");
        if (kind == item.end()) {
            problem(At(i, "kind"), "missing");
            good = false;
        } else if (!kind->is_string() || !IsKnownKind(kind->get_ref<const std::string&>())) {
            // A text is shown in quotes; anything else is shown as its JSON form, so a number 3
            // and a text "3" look different in the message.
            std::string shown =
                kind->is_string() ? "\"" + kind->get<std::string>() + "\"" : kind->dump();
            problem(At(i, "kind"), shown + " is not one of " + KnownKindsText());
            good = false;
        } else {
            entry.kind = kind->get<std::string>();
        }

        if (good) entries.push_back(std::move(entry));
    }

    // With every index unique and below the entry count, the indexes are exactly 0..n-1.
    if (!result.problems.empty()) return result;

    // The progression check addresses scenes by position, so it depends on this order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
    std::optional<std::vector<std::string>> order = ReadBossOrder(doc, problem);
    // Called even without a boss list, so the rules that do not depend on it are reported in the
    // same run.
    CheckProgressionRules(entries, order, problem);
    if (!result.problems.empty()) return result;

    result.progression.levelCount =
        static_cast<std::int32_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
            return e.kind == game::scenekind::Level;
        }));
    // A missing boss list has been reported as a problem and ended the function above, so `order`
    // holds a value here.
    result.progression.bossLevels = std::move(*order);
    // Added in build order, because the index itself is not passed along. The names are moved out,
    // so `entries` must not be read after this loop.
    for (Entry& e : entries) result.scenes.Add(std::move(e.name), std::move(e.kind));
    return result;
}

// A file that cannot be read gives a result of the same form as one with bad content, so callers
// handle both in one way.
SceneListFileResult ReadSceneListFile(const std::string& path) {
    SceneListFileResult unread;
    const std::optional<std::string> text =
        ReadContentText(path, kSceneListFileName, unread.problems);
    if (!text) return unread;
    return ParseSceneList(*text);
}

// Returns the number of problems, 0 when the progression was installed. Only the counts and the
// boss list reach the world; the scenes that were read along with them are dropped.
std::size_t InstallProgression(World& world, const std::string& contentDir) {
    const std::string path = (std::filesystem::path(contentDir) / kSceneListFileName).string();
    SceneListFileResult read = ReadSceneListFile(path);
    if (!read.ok()) {
        // The individual problems go to the error stream, while the log gets a single summary line
        // with the path and their number.
        for (const ContentProblem& p : read.problems) std::cerr << p << '\n';
        Log::Error("scene list: ", path, " has ", read.problems.size(),
                   " problem(s); the built-in level and boss counts are used");
        return read.problems.size();
    }
    world.Module<game::Progression>().Install(std::move(read.progression));
    return 0;
}

}  // namespace hf::app
