/*
 * Reads the award every frame and drives the reveal from it. The content shows only while a weapon
 * is on offer, the name and picture are rewritten when the offered id changes, and that change
 * also restarts the timer behind the pop.
 */
#include "game/presentation/WeaponReveal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/economy/AwardPanel.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/PlayerWords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

void WeaponReveal::Update() {
    const AwardPanel* offer = award.get();
    const bool shows = offer != nullptr && offer->weaponOnOffer();
    if (content != nullptr && content->activeSelf() != shows) content->SetActive(shows);
    if (!shows) {
        // Forgetting the id makes the next offer restart the pop, even when it is the same weapon
        // again.
        shown_ = -1;
        return;
    }
    const std::int32_t id = offer->selectWeaponId;
    if (id != shown_) {
        shown_ = id;
        shownFor_ = 0.0f;
        if (name != nullptr) name->text = std::string(words::WeaponName(id));
        if (picture != nullptr) {
            const auto i = static_cast<std::size_t>(id);
            if (id >= 0 && i < tints.size()) picture->color = tints[i];
            // An id outside the list clears the picture to -1, while the tint above keeps its last
            // colour.
            picture->picture = id >= 0 && i < pictures.size() ? pictures[i] : -1;
        }
    } else {
        shownFor_ += time().unscaledDeltaTime;
    }
    if (content == nullptr) return;
    const bool calm = GameSettings::Of(world()).IsOn(Setting::ReducedMotion);
    // Runs from 0 to 1 in 0.45 seconds and then stays at 1, where the sine term vanishes and the
    // scale rests at full size.
    const float t = std::clamp(shownFor_ / kPopSeconds, 0.0f, 1.0f);
    // Grows from nothing past its size and settles back, the way a prize is handed over.
    const float pop = calm ? 1.0f : std::max(t + 0.3f * std::sin(kPi * t), 0.01f);
    // The 0.01 floor keeps the scale off zero on the first frame, when t is 0.
    content->transform().SetLocalScale(Vec3(pop, pop, 1.0f));
}

}  // namespace hf::game
