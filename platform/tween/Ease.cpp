#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

float EaseInverse(Ease ease, float value) {
    if (ease == Ease::Linear) return std::clamp(value, 0.0f, 1.0f);
    if (value <= 0.0f) return 0.0f;
    if (value >= 1.0f && ease != Ease::OutBack) return 1.0f;
    // Bisection over the first rise to `value`: every curve here rises monotonically up to
    // its first crossing of 1, which is all a path needs.
    float lo = 0.0f;
    float hi = 1.0f;
    if (ease == Ease::OutBack) {
        // Search only up to the overshoot's peak, so the first crossing is found.
        hi = 0.5f;
        while (hi < 1.0f && EaseValue(ease, hi) < value) hi += 0.05f;
        hi = std::min(hi, 1.0f);
    }
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (EaseValue(ease, mid) < value) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

}  // namespace hf
