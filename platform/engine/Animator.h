#pragma once
// Animation parameters of one animated object: named booleans, integers, floats and triggers, and
// layer weights. The game sets them; the renderer reads them to pick a pose, and tests read them to
// see what the game asked for. No pose is computed here.
//
// Triggers: SetTrigger raises the trigger until the pose reacts to it, which the renderer reports
// with ConsumeTrigger (or the game cancels with ResetTrigger). triggerCount(name) counts every
// SetTrigger call ever made for the name, consumed or not, so a test can see a trigger was set even
// after the pose has used it.
//
// Names are plain strings; a parameter that was never set reads as false / 0 / 0.0.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace hf {

class Animator : public Component {
public:
    Animator() { SetWantsFrameHooks(false); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// NaN is stored as 0 (with one warning), so a bad value never reaches a blend.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// The trigger is raised and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    /// For the renderer: true (and lowers the trigger) when it was raised.
    bool ConsumeTrigger(std::string_view name);
    /// SetTrigger calls for `name` since the object was made.
    int triggerCount(std::string_view name) const;

    /// Layer 0 is the base layer, weight 1; other layers start at weight 0. Weights are clamped to
    /// 0..1 (NaN -> 0); a negative layer index is ignored with one warning.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Playback speed the renderer applies to every layer.
    float speed = 1.0f;

    // Read by the renderer.
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::map<std::string, int, std::less<>>& integers() const { return integers_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    struct Trigger {
        bool raised = false;
        int count = 0;
    };
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Trigger, std::less<>> triggers_;
    std::vector<float> layerWeights_{1.0f};
};

}  // namespace hf
