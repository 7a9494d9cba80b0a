#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// gives 0 at 0 and 1 at 1; OutBack overshoots past 1 on the way.

namespace hf {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

/// The eased progress at `t`; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

/// The linear progress whose eased value is `value` (the first one, for curves that overshoot).
/// Used to find the moment a path passes a point.
float EaseInverse(Ease ease, float value);

}  // namespace hf
