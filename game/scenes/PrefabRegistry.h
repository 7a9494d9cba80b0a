#pragma once
// Prefab builders by name. Each prefab file under game/scenes/prefabs/ registers its builder once,
// at start-up, under the name that level data and scene assembly use ("Enemy", "Boss", "Camera",
// ...), so no file has to know every prefab: a new kind is a new file plus the data that names it.
//
// A builder's shape (its function type, see LevelBuild.h) says what it is built from. Builders of
// one shape stand in for one another; that is what lets an enemy entry of a level name any enemy
// kind. Each shape has its own table, so a name is only ever found with the arguments its
// builder expects.
//
// Registration runs from static initialisers, so the game library must be linked whole (see the
// top-level CMakeLists.txt); a test checks that every name the shipped content uses is here.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace hf::game {

template <class Shape>
class PrefabRegistry {
public:
    using Builder = std::function<Shape>;

    /// Adds `builder` under `name`. A second builder under a taken name, or an empty one, is
    /// refused with one log line (the first stays). Returns whether it was added, so a prefab file
    /// can register through the initialiser of a static.
    static bool Register(std::string name, Builder builder) {
        if (!builder) {
            Log::Error("PrefabRegistry: prefab '", name, "' has no builder; not registered");
            return false;
        }
        auto [it, added] = Table().try_emplace(std::move(name), std::move(builder));
        if (!added) {
            Log::Error("PrefabRegistry: prefab '", it->first,
                       "' is registered twice; the first builder stays");
        }
        return added;
    }

    /// The builder under `name`, or nullptr.
    static const Builder* Find(std::string_view name) {
        const auto& table = Table();
        auto it = table.find(name);
        return it == table.end() ? nullptr : &it->second;
    }

    /// Every registered name, sorted.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : Table()) names.push_back(entry.first);
        return names;
    }

    /// Runs the builder under `name`. An unknown name builds nothing and logs one line that says
    /// which names there are; returns whether a builder ran.
    template <class... Args>
    static bool Build(std::string_view name, Args&&... args) {
        const Builder* builder = Find(name);
        if (builder == nullptr) {
            std::string known;
            for (const std::string& n : Names()) known += (known.empty() ? "" : ", ") + n;
            Log::Error("PrefabRegistry: no prefab '", name,
                       "' of this shape (known: ", known.empty() ? "none" : known,
                       "); nothing is built");
            return false;
        }
        (*builder)(std::forward<Args>(args)...);
        return true;
    }

private:
    // Built on first use, so registrations from other files' static initialisers find it ready
    // whatever order those initialisers run in.
    static std::map<std::string, Builder, std::less<>>& Table() {
        static std::map<std::string, Builder, std::less<>> table;
        return table;
    }
};

}  // namespace hf::game
