/*
 * Polls the chest each frame and derives the whole look from whether it is opened and from the
 * time since then. While closed, the state is rewritten every frame, so a chest that closes again
 * is ready for another reveal.
 */
#include "game/presentation/ChestReveal.h"

#include <algorithm>
#include <cmath>

#include "game/economy/ChestValue.h"
#include "game/presentation/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace hf::game {

namespace {
constexpr float kPi = 3.14159265f;

void Show(GameObject* o, bool show) {
    if (o != nullptr && o->activeSelf() != show) o->SetActive(show);
}
}  // namespace

void ChestReveal::Update() {
    if (chest == nullptr) return;
    if (!chest->opened()) {
        openedFor_ = -1.0f;
        Show(closedLook, true);
        Show(content, false);
        transform().SetLocalScale(Vec3(1.0f));
        return;
    }
    // A negative time means not yet seen open; the first open frame starts at exactly 0, and
    // unscaled time keeps the reveal running when the game's time is slowed.
    const bool first = openedFor_ < 0.0f;
    openedFor_ = first ? 0.0f : openedFor_ + time().unscaledDeltaTime;
    Show(closedLook, false);
    Show(content, true);
    const bool calm = GameSettings::Of(world()).IsOn(Setting::ReducedMotion);
    const float t = std::clamp(openedFor_ / kRevealSeconds, 0.0f, 1.0f);
    // A squash as the lid gives, then an overshooting pop of the content.
    const float squash = calm ? 0.0f : 0.14f * std::sin(kPi * t) * (1.0f - t);
    transform().SetLocalScale(Vec3(1.0f + squash, 1.0f - squash, 1.0f));
    if (content != nullptr) {
        // Halfway, t = 0.5 gives a squash of 0.07 and a pop of 0.85; at t = 1 both sines vanish,
        // leaving scale 1. The floor of 0.01 below keeps the content from reaching zero size.
        const float pop = calm ? 1.0f : t + 0.35f * std::sin(kPi * t);
        content->transform().SetLocalScale(Vec3(std::max(pop, 0.01f), std::max(pop, 0.01f), 1.0f));
    }
}

}  // namespace hf::game
