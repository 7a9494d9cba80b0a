#pragma once
// The simulated ad network on screen: the full-screen advert (interstitial, rewarded video or the
// consent dialog) with its countdown and close button, and the 320 x 50 banner. The layout is
// shared by the drawing and by the front end's mouse, so the click lands where the button shows.
//
// Sizes: the banner's points are taken as a 360-point-wide phone, so 320 x 50 points is 960 x 150
// units of the 1080 x 1920 reference layout, centred at the top or bottom edge.

#include "platform/render/RenderScene.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/RectTransform.h"

namespace hf {

/// Reference units per banner point.
inline constexpr float kUnitsPerAdPoint = 1080.0f / 360.0f;

/// The banner's rectangle in window pixels (y down).
UiRect AdBannerRect(const SimulatedBanner& banner, const UiViewport& viewport);
/// Where the close button (the agree button of the consent dialog) is, in window pixels; an
/// empty rectangle while nothing covers the screen or the advert cannot close yet.
UiRect AdCloseRect(const SimulatedAdScreen& screen, const UiViewport& viewport);
/// Appends the banner (when visible) and the advert screen (when one shows) to `scene.ui`, on top
/// of everything already there.
void AddAdOverlay(const SimulatedAdNetwork& network, RenderScene& scene);

}  // namespace hf
