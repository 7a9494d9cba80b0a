/*
 * Draws the simulated ad network's state into the render scene and reports it as a flag or a short
 * word. The banner goes in first and a full-screen advert over it, both laid out in reference
 * units with y growing downwards and converted through the scene's viewport.
 */
#include "platform/web/WebAdOverlay.h"

#include <cmath>

#include "platform/services/SimulatedAdNetwork.h"

namespace hf::web {

namespace {

/// Reference units per banner point: the reference layout is 1080 wide, a phone 360 points.
constexpr float kPointScale = UiViewport::kReferenceWidth / 360.0f;

}  // namespace

bool AdvertShowing(const SimulatedAdNetwork& ads) {
    return ads.screen().kind != SimulatedAdScreen::Kind::None;
}

std::string AdvertKind(const SimulatedAdNetwork& ads) {
    switch (ads.screen().kind) {
        case SimulatedAdScreen::Kind::None: return "";
        case SimulatedAdScreen::Kind::Interstitial: return "interstitial";
        case SimulatedAdScreen::Kind::RewardedVideo: return "rewarded";
        case SimulatedAdScreen::Kind::ConsentDialog: return "consent";
    }
    // Reached only by a value outside the enumerators; it reads as no advert.
    return "";
}

void AddAdvertOverlay(const SimulatedAdNetwork& ads, RenderScene& scene) {
    const UiViewport& v = scene.viewport;
    const SimulatedBanner& banner = ads.banner();
    if (banner.visible) {
        // A 320 by 50 banner becomes 960 by 150 units, leaving 60 on each side; at the bottom of a
        // 1920 layout it starts at y 1770.
        const Vec2 size{static_cast<float>(banner.size.width) * kPointScale,
                        static_cast<float>(banner.size.height) * kPointScale};
        const bool top = banner.placement == AdBannerPlacement::TopCenter;
        const float y = top ? 0.0f : UiViewport::kReferenceHeight - size.y;
        const Vec2 min{(UiViewport::kReferenceWidth - size.x) * 0.5f, y};
        scene.AddRect(v.ReferenceToWindow(min), v.ReferenceToWindow(min + size), {0.93f, 0.93f, 0.9f, 1.0f});
        scene.AddText("Banner advert", v.ReferenceToWindow(min), v.ReferenceToWindow(min + size),
                      44.0f * v.scale, {0.3f, 0.3f, 0.3f, 1.0f});
    }

    const SimulatedAdScreen screen = ads.screen();
    if (screen.kind == SimulatedAdScreen::Kind::None) return;
    // Added after the banner and nearly opaque, so the banner and the game barely show through.
    scene.AddRect(v.offset, v.offset + v.size, {0.08f, 0.09f, 0.12f, 0.97f});
    const char* title = screen.kind == SimulatedAdScreen::Kind::Interstitial ? "Advert"
                        : screen.kind == SimulatedAdScreen::Kind::RewardedVideo ? "Reward video"
                                                                                : "Your privacy";
    scene.AddText(title, v.ReferenceToWindow({0.0f, 700.0f}), v.ReferenceToWindow({1080.0f, 880.0f}),
                  120.0f * v.scale, {1.0f, 1.0f, 1.0f, 1.0f});
    std::string line;
    // Consent is tested first, so its prompt appears whatever canClose says.
    if (screen.kind == SimulatedAdScreen::Kind::ConsentDialog) {
        line = "Tap to agree";
    } else if (screen.canClose) {
        line = "Tap to close";
    } else {
        // Rounded up, so 4.2 seconds shows as "5 s" and the count does not read 0 while time
        // remains.
        line = std::to_string(static_cast<int>(std::ceil(screen.secondsLeft))) + " s";
    }
    scene.AddText(line, v.ReferenceToWindow({0.0f, 920.0f}), v.ReferenceToWindow({1080.0f, 1020.0f}),
                  60.0f * v.scale, {0.8f, 0.85f, 0.9f, 1.0f});
}

}  // namespace hf::web
