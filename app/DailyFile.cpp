/*
 * Reads the week of daily content in three layers: ParseDailyFile checks a text, ReadDailyFile
 * fetches that text from a path, and InstallDaily supplies the world's scene list and passes a
 * good result to the DailyLibrary. Once the text parses, each section is checked on its own, so a
 * single run reports faults from all of them. The data is built in a local DailyData and moved out
 * only when there are no problems; on failure the library is left untouched.
 */
#include "app/DailyFile.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>

#include "app/ContentJson.h"
#include "game/flow/SceneKinds.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace hf::app {

namespace {

using Json = nlohmann::json;

// Every weekly list must have this length, and the loops index the reward and quest card arrays of
// DailyData up to it, so those arrays need at least as many places.
constexpr std::size_t kDays = 7;

// WeekList returns a pointer into the parsed document, so the document must stay alive while the
// list is in use.
struct Reader {
    ContentProblems& problems;
    void Problem(std::string field, std::string what) {
        problems.push_back({std::string(kDailyFileName), std::move(field), std::move(what)});
    }

    /// The list under `key` when it has exactly seven entries; nullptr (and a problem) else.
    const Json* WeekList(const Json& doc, const char* key) {
        if (!doc.contains(key) || !doc[key].is_array()) {
            Problem(key, "missing or not a list");
            return nullptr;
        }
        const Json& list = doc[key];
        if (list.size() != kDays) {
            Problem(key,
                    "needs exactly 7 entries (Sunday first), has " + std::to_string(list.size()));
            return nullptr;
        }
        return &list;
    }

    /// The text at `entry`.`key`; empty (and a problem) when it is missing, not text, or empty
    /// while `required`.
    std::string Text(const Json& entry, const std::string& at, const char* key, bool required) {
        // An entry that is not an object is reported once for each field asked of it: a bare 5
        // among the challenges gives three problems, for id, title and description.
        const std::string field = at + "." + key;
        if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
            Problem(field, "missing or not text");
            return {};
        }
        std::string value = entry[key].get<std::string>();
        // The empty value is still returned after the problem is noted, so callers must cope with
        // empty text.
        if (required && value.empty()) Problem(field, "must not be empty");
        return value;
    }
};

}  // namespace

DailyFileResult ParseDailyFile(std::string_view text, const SceneList* scenes) {
    DailyFileResult result;
    Reader r{result.problems};
    const std::optional<Json> parsed = ParseContentJson(text, kDailyFileName, result.problems);
    if (!parsed) return result;
    const Json& doc = *parsed;
    game::DailyData d;

    if (const Json* list = r.WeekList(doc, "challenges")) {
        // Empty ids stay out of this set, so two entries without an id are not also reported as
        // duplicates. For ids a, b, a the problem lands on challenges[2].id, the later of the
        // pair.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < kDays; ++i) {
            const Json& e = (*list)[i];
            const std::string at = "challenges[" + std::to_string(i) + "]";
            game::Achievement a;
            a.id = r.Text(e, at, "id", true);
            a.title = r.Text(e, at, "title", true);
            a.description = r.Text(e, at, "description", false);
            // The id is the store key of the entry's unlocked flag: two entries must not share it.
            if (!a.id.empty() && !ids.insert(a.id).second) {
                r.Problem(at + ".id", "\"" + a.id + "\" is used by an earlier entry");
            }
            d.challenges.achievements.push_back(std::move(a));
        }
    }

    if (const Json* list = r.WeekList(doc, "rewards")) {
        for (std::size_t i = 0; i < kDays; ++i) {
            const Json& v = (*list)[i];
            // 1000000 passes and 1000001 does not, so an accepted amount fits the cast to int32. A
            // refused entry skips its slot, and the loop goes on to report other bad days.
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
                v.get<std::int64_t>() > kMaxDailyReward) {
                r.Problem("rewards[" + std::to_string(i) + "]",
                          "must be a whole number from 0 to " + std::to_string(kMaxDailyReward));
                continue;
            }
            d.rewardAmounts[i] = static_cast<std::int32_t>(v.get<std::int64_t>());
        }
    }

    if (!doc.contains("questReward") || !doc["questReward"].is_string() ||
        doc["questReward"].get<std::string>().empty()) {
        r.Problem("questReward", "must be non-empty text");
    } else {
        d.rewardText = doc["questReward"].get<std::string>();
    }

    if (const Json* list = r.WeekList(doc, "quests")) {
        for (std::size_t i = 0; i < kDays; ++i) {
            const Json& e = (*list)[i];
            const std::string at = "quests[" + std::to_string(i) + "]";
            d.questCards[i].title = r.Text(e, at, "title", true);
            d.questCards[i].scene = r.Text(e, at, "scene", true);
            const std::string& scene = d.questCards[i].scene;
            // An empty scene was already reported by Text, so looking it up would only add a
            // second problem for the same fault. Without a scene list the names are left
            // unchecked.
            if (scenes == nullptr || scene.empty()) continue;
            const SceneInfo* info = scenes->ByName(scene);
            if (info == nullptr) {
                r.Problem(at + ".scene", "\"" + scene + "\" is not in the scene list");
            } else if (info->kind != game::scenekind::Daily) {
                // A quest plays as a daily level: its pay and its way back depend on the kind.
                r.Problem(at + ".scene", "\"" + scene + "\" is a \"" + info->kind +
                                             "\" scene, not a \"daily\" one");
            }
        }
    }

    // Entries that failed above may have left gaps or empty text in `d`; this test keeps such a
    // half-filled week from reaching the result.
    if (result.problems.empty()) result.daily = std::move(d);
    return result;
}

// `unread` is returned only when the text could not be fetched. On success its problem list is
// empty, so returning the parser's own result loses nothing.
DailyFileResult ReadDailyFile(const std::string& path, const SceneList* scenes) {
    DailyFileResult unread;
    const std::optional<std::string> text = ReadContentText(path, kDailyFileName, unread.problems);
    if (!text) return unread;
    return ParseDailyFile(*text, scenes);
}

// The world needs its scene list before this call, because the quest cards are checked against it.
std::size_t InstallDaily(World& world, const std::string& contentDir) {
    const std::string path = (std::filesystem::path(contentDir) / kDailyFileName).string();
    DailyFileResult read = ReadDailyFile(path, &world.sceneList());
    if (!read.ok()) {
        for (const ContentProblem& p : read.problems) std::cerr << p << '\n';
        Log::Error("daily content: ", path, " has ", read.problems.size(),
                   " problem(s); the built-in fallback is used");
        return read.problems.size();
    }
    // Reached only with no problems, which is what makes `read.daily` meaningful.
    world.Module<game::DailyLibrary>().Install(std::move(read.daily));
    return 0;
}

}  // namespace hf::app
