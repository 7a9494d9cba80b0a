#pragma once
// The simulated ad network on screen: a full-screen advert (interstitial, rewarded video or the
// consent dialog) with its countdown, and the 320 by 50 banner at its placement. Drawn over the
// game in the reference layout, so it scales with the canvas like the game's own interface.

#include <string>

#include "platform/render/RenderScene.h"

namespace hf {
class SimulatedAdNetwork;
}

namespace hf::web {

bool AdvertShowing(const SimulatedAdNetwork& ads);
/// "", "interstitial", "rewarded" or "consent".
std::string AdvertKind(const SimulatedAdNetwork& ads);
void AddAdvertOverlay(const SimulatedAdNetwork& ads, RenderScene& scene);

}  // namespace hf::web
