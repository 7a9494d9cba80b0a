/*
 * Interns tag texts in one program-wide table, where an id is the text's position in the deque and
 * the map leads from text to id.
 */
#include "platform/engine/Tag.h"

#include <deque>
#include <unordered_map>

namespace hf {
namespace {
struct TagTable {
    // A deque doesn't move its strings when it grows at the end, so references returned by text()
    // stay valid.
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string, std::uint32_t> ids{{std::string(), 0u}};
};
TagTable& Table() {
    static TagTable table;
    return table;
}
}  // namespace

Tag::Tag(std::string_view text) {
    auto& table = Table();
    auto it = table.ids.find(std::string(text));
    if (it != table.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(table.texts.size());
    table.texts.emplace_back(text);
    table.ids.emplace(std::string(text), id_);
}

const std::string& Tag::text() const { return Table().texts[id_]; }

}  // namespace hf
