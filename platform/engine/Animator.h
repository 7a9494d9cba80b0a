#pragma once
// Animation parameters of one animated object: named booleans, integers, floats and triggers, and
// layer weights, plus the pose the game has chosen for a figure. The game sets the parameters and
// reads them back to choose the pose; the renderer reads only the pose; tests read both.
//
// Triggers: SetTrigger raises the trigger until whatever reacts to it calls ConsumeTrigger (or the
// game cancels it with ResetTrigger). triggerCount(name) counts every
// SetTrigger call ever made for the name, consumed or not, so a test can see a trigger was set even
// after the pose has used it.
//
// Parameters are named by AnimatorParam: the name is interned once, so setting and reading one
// compares integers. The overloads taking a string intern it on every call (tests, tools).
// A parameter that was never set reads as false / 0 / 0.0.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FigurePose.h"

namespace hf {

class AnimatorParam {
public:
    explicit AnimatorParam(std::string_view name);
    const std::string& name() const;
    std::uint32_t id() const { return id_; }
    friend bool operator==(AnimatorParam a, AnimatorParam b) { return a.id_ == b.id_; }

private:
    std::uint32_t id_;
};

class Animator : public Component {
public:
    Animator() { SetWantsFrameHooks(false); }

    void SetBool(AnimatorParam param, bool value);
    bool GetBool(AnimatorParam param) const;
    void SetInteger(AnimatorParam param, int value);
    int GetInteger(AnimatorParam param) const;
    /// NaN is stored as 0 (with one warning), so a bad value never reaches a blend.
    void SetFloat(AnimatorParam param, float value);
    float GetFloat(AnimatorParam param) const;
    /// The boolean was set at least once (to either value).
    bool HasBool(AnimatorParam param) const;

    void SetTrigger(AnimatorParam param);
    void ResetTrigger(AnimatorParam param);
    /// The trigger is raised and not yet consumed.
    bool IsTriggerSet(AnimatorParam param) const;
    /// True (and lowers the trigger) when it was raised.
    bool ConsumeTrigger(AnimatorParam param);
    /// SetTrigger calls for the trigger since the object was made.
    int triggerCount(AnimatorParam param) const;

    void SetBool(std::string_view name, bool value) { SetBool(AnimatorParam(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(AnimatorParam(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorParam(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(AnimatorParam(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorParam(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorParam(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorParam(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorParam(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(AnimatorParam(name)); }
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(AnimatorParam(name)); }
    int triggerCount(std::string_view name) const { return triggerCount(AnimatorParam(name)); }

    /// Layer 0 is the base layer, weight 1; other layers start at weight 0. Weights are clamped to
    /// 0..1 (NaN -> 0); a negative layer index is ignored with one warning.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Playback speed the renderer applies to every layer.
    float speed = 1.0f;

    // What the figure shows, set by the game and drawn by the renderer (which reads no
    // parameter): the pose, which dance (when dancing), and the arm raised to throw.
    FigurePose pose = FigurePose::Stand;
    int danceStyle = 0;
    bool throwing = false;
    /// 0..1: how far the figure is knocked back by a hit (it bends back, then recovers).
    float flinch = 0.0f;
    /// The drawn figure's size about its feet; what it collides with keeps its own size.
    float displayScale = 1.0f;

private:
    struct Trigger {
        bool raised = false;
        int count = 0;
    };
    // A figure has a handful of parameters: a short list searched by id beats any map.
    std::vector<std::pair<std::uint32_t, bool>> bools_;
    std::vector<std::pair<std::uint32_t, int>> integers_;
    std::vector<std::pair<std::uint32_t, float>> floats_;
    std::vector<std::pair<std::uint32_t, Trigger>> triggers_;
    std::vector<float> layerWeights_{1.0f};
};

}  // namespace hf
