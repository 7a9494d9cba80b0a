#include "app/SceneListFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/flow/SceneKinds.h"

namespace hf::app {

namespace {

using nlohmann::json;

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

struct Entry {
    int buildIndex = -1;
    std::string name;
    std::string kind;
};

std::string At(std::size_t i, std::string_view field) {
    std::string out = "scenes[" + std::to_string(i) + "]";
    if (!field.empty()) out += "." + std::string(field);
    return out;
}

}  // namespace

SceneListFileResult ParseSceneList(std::string_view text) {
    SceneListFileResult result;
    auto problem = [&](std::string field, std::string what) {
        result.problems.push_back(
            {std::string(kSceneListFileName), std::move(field), std::move(what)});
    };

    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        problem("(file)", "not valid JSON (" + std::string(e.what()) + ")");
        return result;
    }
    if (!doc.is_object()) {
        problem("(file)", "expected an object with a \"scenes\" array");
        return result;
    }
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
        bool good = true;

        auto index = item.find("buildIndex");
        if (index == item.end()) {
            problem(At(i, "buildIndex"), "missing");
            good = false;
        } else if (!index->is_number_integer()) {
            problem(At(i, "buildIndex"), "expected a whole number");
            good = false;
        } else {
            auto value = index->get<std::int64_t>();
            if (value < 0 || value >= static_cast<std::int64_t>(scenes.size())) {
                problem(At(i, "buildIndex"), std::to_string(value) + " is outside 0.." +
                                                 std::to_string(scenes.size() - 1));
                good = false;
            } else {
                entry.buildIndex = static_cast<int>(value);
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

    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
    for (Entry& e : entries) result.scenes.Add(std::move(e.name), std::move(e.kind));
    return result;
}

SceneListFileResult ReadSceneListFile(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in && in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        SceneListFileResult result;
        result.problems.push_back(
            {std::string(kSceneListFileName), "(file)", "cannot be read at " + path});
        return result;
    }
    return ParseSceneList(text.str());
}

}  // namespace hf::app
