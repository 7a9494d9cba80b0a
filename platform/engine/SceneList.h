#pragma once
// The scene list: every scene the game can load, by build index, with its name and kind.

#include <string>
#include <string_view>
#include <vector>

namespace hf {

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::string kind;
};

class SceneList {
public:
    /// Appends a scene; its build index is its position. Returns the new entry.
    const SceneInfo& Add(std::string name, std::string kind);
    const SceneInfo* ByIndex(int buildIndex) const;
    const SceneInfo* ByName(std::string_view name) const;
    int size() const { return static_cast<int>(scenes_.size()); }
    const std::vector<SceneInfo>& scenes() const { return scenes_; }

private:
    std::vector<SceneInfo> scenes_;
};

}  // namespace hf
