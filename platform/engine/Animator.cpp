#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hf {

namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
    auto found = map.find(name);
    if (found == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

template <class Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

void Animator::SetBool(std::string_view name, bool value) { Put(bools_, name, value); }
bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }
void Animator::SetInteger(std::string_view name, int value) { Put(integers_, name, value); }
int Animator::GetInteger(std::string_view name) const { return Read(integers_, name); }

void Animator::SetFloat(std::string_view name, float value) {
    if (std::isnan(value)) {
        Log::Warning("Animator::SetFloat: NaN for '", name, "' stored as 0");
        value = 0.0f;
    }
    Put(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const { return Read(floats_, name); }

void Animator::SetTrigger(std::string_view name) {
    auto found = triggers_.find(name);
    if (found == triggers_.end()) found = triggers_.emplace(std::string(name), Trigger{}).first;
    found->second.raised = true;
    ++found->second.count;
}

void Animator::ResetTrigger(std::string_view name) {
    auto found = triggers_.find(name);
    if (found != triggers_.end()) found->second.raised = false;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Read(triggers_, name).raised; }

bool Animator::ConsumeTrigger(std::string_view name) {
    auto found = triggers_.find(name);
    if (found == triggers_.end() || !found->second.raised) return false;
    found->second.raised = false;
    return true;
}

int Animator::triggerCount(std::string_view name) const { return Read(triggers_, name).count; }

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) {
        Log::Warning("Animator::SetLayerWeight: layer ", layer, " does not exist on '",
                     gameObject().name(), "'; ignored");
        return;
    }
    const float clamped = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
    const auto index = static_cast<std::size_t>(layer);
    if (index >= layerWeights_.size()) layerWeights_.resize(index + 1, 0.0f);
    layerWeights_[index] = clamped;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerWeights_.size()) return 0.0f;
    return layerWeights_[static_cast<std::size_t>(layer)];
}

}  // namespace hf
