/*
 * Stores an object's animation parameters as short lists of id and value pairs, one list per kind.
 * AnimatorParam turns a name into a number through a table shared by the whole process, and
 * lookups then compare numbers. Setting a value adds a missing entry, while reading one falls back
 * to a default and adds nothing. Because the kinds have separate lists, one name can hold a
 * boolean and a float at once.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace hf {

namespace {

struct ParamTable {
    // A deque leaves its elements in place as it grows at the end, so a reference returned by
    // name() survives later interning.
    std::deque<std::string> names;
    std::unordered_map<std::string, std::uint32_t> ids;
};
ParamTable& Params() {
    // Built on first use, so an AnimatorParam that is itself a global finds the table ready.
    static ParamTable table;
    return table;
}

template <class Value>
Value* Slot(std::vector<std::pair<std::uint32_t, Value>>& list, std::uint32_t id) {
    for (auto& [key, value] : list) {
        if (key == id) return &value;
    }
    return nullptr;
}

template <class Value>
const Value* Slot(const std::vector<std::pair<std::uint32_t, Value>>& list, std::uint32_t id) {
    for (const auto& [key, value] : list) {
        if (key == id) return &value;
    }
    return nullptr;
}

template <class Value>
Value& SlotOrNew(std::vector<std::pair<std::uint32_t, Value>>& list, std::uint32_t id) {
    if (Value* found = Slot(list, id)) return *found;
    // Adding may move the list's storage, so pointers and references from earlier lookups in this
    // list must not be kept across it.
    list.emplace_back(id, Value{});
    return list.back().second;
}

template <class Value>
Value Read(const std::vector<std::pair<std::uint32_t, Value>>& list, std::uint32_t id) {
    const Value* found = Slot(list, id);
    return found != nullptr ? *found : Value{};
}

}  // namespace

AnimatorParam::AnimatorParam(std::string_view name) {
    auto& table = Params();
    const std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) {
        id_ = it->second;
        return;
    }
    // The id doubles as the index into names: the first name gets 0, the next new one 1.
    id_ = static_cast<std::uint32_t>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id_);
}

const std::string& AnimatorParam::name() const { return Params().names[id_]; }

void Animator::SetBool(AnimatorParam p, bool value) { SlotOrNew(bools_, p.id()) = value; }
bool Animator::GetBool(AnimatorParam p) const { return Read(bools_, p.id()); }
// Tells a boolean never set from one set to false, which GetBool cannot.
bool Animator::HasBool(AnimatorParam p) const { return Slot(bools_, p.id()) != nullptr; }
void Animator::SetInteger(AnimatorParam p, int value) { SlotOrNew(integers_, p.id()) = value; }
int Animator::GetInteger(AnimatorParam p) const { return Read(integers_, p.id()); }

void Animator::SetFloat(AnimatorParam p, float value) {
    if (std::isnan(value)) {
        Log::Warning("Animator::SetFloat: NaN for '", p.name(), "' stored as 0");
        value = 0.0f;
    }
    SlotOrNew(floats_, p.id()) = value;
}
float Animator::GetFloat(AnimatorParam p) const { return Read(floats_, p.id()); }

void Animator::SetTrigger(AnimatorParam p) {
    Trigger& t = SlotOrNew(triggers_, p.id());
    // Two calls before a ConsumeTrigger raise count by 2 but are consumed as one.
    t.raised = true;
    ++t.count;
}

void Animator::ResetTrigger(AnimatorParam p) {
    if (Trigger* t = Slot(triggers_, p.id())) t->raised = false;
}

bool Animator::IsTriggerSet(AnimatorParam p) const { return Read(triggers_, p.id()).raised; }

bool Animator::ConsumeTrigger(AnimatorParam p) {
    Trigger* t = Slot(triggers_, p.id());
    if (t == nullptr || !t->raised) return false;
    t->raised = false;
    return true;
}

int Animator::triggerCount(AnimatorParam p) const { return Read(triggers_, p.id()).count; }

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) {
        Log::Warning("Animator::SetLayerWeight: layer ", layer, " does not exist on '",
                     gameObject().name(), "'; ignored");
        return;
    }
    // NaN is caught first because std::clamp would let it through.
    const float clamped = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
    const auto index = static_cast<std::size_t>(layer);
    // Setting layer 3 when only layer 0 exists grows the list to four, with layers 1 and 2 at
    // weight 0.
    if (index >= layerWeights_.size()) layerWeights_.resize(index + 1, 0.0f);
    layerWeights_[index] = clamped;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerWeights_.size()) return 0.0f;
    return layerWeights_[static_cast<std::size_t>(layer)];
}

}  // namespace hf
