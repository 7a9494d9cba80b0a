/*
 * Loops a press-and-lift gesture whose pose is computed afresh from the unscaled clock each frame,
 * so no animation state is carried over and a changed time scale does not affect it. The hand is
 * required; the ring is optional.
 */
#include "game/presentation/HoldHint.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hf::game {

namespace {
constexpr Vec2 kHandHome{340.0f, -10.0f};
constexpr float kPressDepth = 26.0f;
}  // namespace

void HoldHint::Update() {
    if (hand == nullptr) return;
    auto* rect = hand->gameObject().GetComponent<RectTransform>();
    if (GameSettings::Of(world()).IsOn(Setting::ReducedMotion)) {
        if (rect != nullptr) rect->SetAnchoredPosition(kHandHome);
        if (ring != nullptr) ring->color.a = 0.0f;
        return;
    }
    // The remainder is taken in double and narrowed after, so a long session does not make the
    // motion coarse.
    const auto t = static_cast<float>(std::fmod(time().unscaledTime, double(kPeriod)) / kPeriod);
    // Down over the first fifth, held to three fifths, then up: a hold, not a tap.
    const float down =
        std::clamp(t / 0.2f, 0.0f, 1.0f) * (1.0f - std::clamp((t - 0.6f) / 0.2f, 0.0f, 1.0f));
    // At t = 0.1, `down` is 0.5 and the hand sits 13 units below home.
    if (rect != nullptr) rect->SetAnchoredPosition(kHandHome - Vec2(0.0f, kPressDepth * down));
    hand->transform().SetLocalScale(Vec3(1.0f - 0.1f * down, 1.0f - 0.1f * down, 1.0f));
    if (ring != nullptr) {
        // At t = 0.4 the spread is 0.5, giving scale 0.9 and alpha 0.3.
        const float spread = std::clamp((t - 0.2f) / 0.4f, 0.0f, 1.0f);
        ring->transform().SetLocalScale(Vec3(0.4f + spread, 0.4f + spread, 1.0f));
        ring->color.a = t >= 0.2f && t < 0.6f ? 0.6f * (1.0f - spread) : 0.0f;
    }
}

}  // namespace hf::game
