/*
 * Lays out and draws the simulated adverts: a banner strip and, over it, at most one full-window
 * screen. The drawing reads the network's state and only appends to the scene, without changing
 * the network. The two rectangle functions depend on nothing but their arguments, so other code
 * can ask for the same areas that are drawn here. An empty close rectangle means there is nothing
 * to press, and the drawing relies on that to leave out the cross.
 */
#include "platform/render/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace hf {

namespace {

UiRect Reference(const UiViewport& v, Vec2 min, Vec2 max) {
    return {v.ReferenceToWindow(min), v.ReferenceToWindow(max)};
}

/// Whole seconds left, rounded up, so the count reaches 0 exactly when the advert may close.
std::string Seconds(double s) {
    // Infinity and NaN show as 0, because converting them to an integer is undefined; negative
    // times clamp to 0 as well. For example, 4.2 gives "5 s".
    const double up = std::isfinite(s) ? std::ceil(std::max(0.0, s)) : 0.0;
    return std::to_string(static_cast<long long>(up)) + " s";
}

}  // namespace

UiRect AdBannerRect(const SimulatedBanner& banner, const UiViewport& v) {
    // At the edge of the interface (inside the safe area, as a phone's banner sits above its home
    // bar); the layouts keep that strip free of buttons at every screen height.
    const Vec2 size =
        Vec2(static_cast<float>(banner.size.width), static_cast<float>(banner.size.height)) *
        kUnitsPerAdPoint * v.interfaceScale;
    // Centred in the interface area: with offset 40, width 1000 and a banner 600 wide, x is 40 +
    // 0.5 * 400 = 240.
    const float x = v.interfaceOffset.x + 0.5f * (v.interfaceSize.x - size.x);
    const float y = banner.placement == AdBannerPlacement::TopCenter
                        ? v.interfaceOffset.y
                        : v.interfaceOffset.y + v.interfaceSize.y - size.y;
    return {{x, y}, {x + size.x, y + size.y}};
}

// Returns window coordinates, or an empty rectangle while no close control exists. For the consent
// dialog this is the area of its Agree button.
UiRect AdCloseRect(const SimulatedAdScreen& screen, const UiViewport& v) {
    switch (screen.kind) {
        case SimulatedAdScreen::Kind::None: return {};
        case SimulatedAdScreen::Kind::ConsentDialog:
            return Reference(v, {290.0f, 1180.0f}, {790.0f, 1340.0f});
        case SimulatedAdScreen::Kind::Interstitial:
            // Once closable, an interstitial shares the corner button of the rewarded video.
            if (!screen.canClose) return {};
            [[fallthrough]];
        case SimulatedAdScreen::Kind::RewardedVideo:
            // Top right, thumb sized; a rewarded video may be closed early (and then pays nothing).
            return Reference(v, {900.0f, 60.0f}, {1040.0f, 200.0f});
    }
    return {};
}

void AddAdOverlay(const SimulatedAdNetwork& network, RenderScene& scene) {
    const UiViewport& v = scene.viewport;
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Vec4 grey{0.75f, 0.77f, 0.80f, 1.0f};
    if (network.banner().visible) {
        const UiRect r = AdBannerRect(network.banner(), v);
        scene.AddRect(r.min, r.max, {0.93f, 0.93f, 0.95f, 1.0f});
        scene.AddRect(r.min, {r.max.x, r.min.y + 3.0f * v.scale}, {0.55f, 0.58f, 0.62f, 1.0f});
        scene.AddText("Advert banner", r.min, r.max, 54.0f * v.scale, {0.25f, 0.27f, 0.32f, 1.0f});
    }
    const SimulatedAdScreen screen = network.screen();
    if (screen.kind == SimulatedAdScreen::Kind::None) return;

    // Covers the whole viewport, not just the card, and is added after the banner so that it lies
    // over it.
    scene.AddRect(v.offset, v.offset + v.size, {0.06f, 0.07f, 0.10f, 0.96f});
    const UiRect card = Reference(v, {90.0f, 560.0f}, {990.0f, 1360.0f});
    scene.AddSprite(SpriteShape::Button, card.min, card.max, {0.20f, 0.24f, 0.34f, 1.0f});
    // Lines span the card's width; top, bottom and size are in reference units and are converted
    // to the window here.
    auto text = [&](std::string_view s, float top, float bottom, float size, Vec4 c) {
        const UiRect r = Reference(v, {90.0f, top}, {990.0f, bottom});
        scene.AddText(s, r.min, r.max, size * v.scale, c);
    };
    const UiRect close = AdCloseRect(screen, v);
    switch (screen.kind) {
        case SimulatedAdScreen::Kind::None: break;
        case SimulatedAdScreen::Kind::Interstitial:
            text("Advert", 640.0f, 820.0f, 130.0f, white);
            text("Simulated interstitial", 840.0f, 940.0f, 58.0f, grey);
            text(screen.canClose ? "You can close it now"
                                 : "Close in " + Seconds(screen.secondsLeft),
                 1100.0f, 1220.0f, 66.0f, white);
            break;
        case SimulatedAdScreen::Kind::RewardedVideo: {
            text("Rewarded video", 640.0f, 820.0f, 110.0f, white);
            text("Reward in " + Seconds(screen.secondsLeft), 880.0f, 1000.0f, 72.0f, white);
            text("Closing now gives no reward", 1130.0f, 1210.0f, 50.0f, grey);
            // The video's progress, so the countdown reads at a glance.
            const double length = network.settings().rewardedSeconds;
            // Elapsed share of the video: with 12 of 30 seconds left, 1 - 12 / 30 = 0.6. A length
            // of zero or less counts as finished, which avoids the division.
            const float done =
                length > 0.0 ? static_cast<float>(1.0 - screen.secondsLeft / length) : 1.0f;
            const UiRect bar = Reference(v, {190.0f, 1030.0f}, {890.0f, 1060.0f});
            scene.AddRect(bar.min, bar.max, {0.10f, 0.12f, 0.18f, 1.0f});
            scene.AddRect(bar.min, bar.max, {0.30f, 0.80f, 0.40f, 1.0f});
            // The fill applies to the element added last, so these two lines must directly follow
            // the green bar's AddRect; anything added between them would be clipped instead.
            scene.ui.back().fill = UiFill::Horizontal;
            scene.ui.back().fillAmount = done;
            break;
        }
        case SimulatedAdScreen::Kind::ConsentDialog:
            text("Your privacy", 640.0f, 800.0f, 100.0f, white);
            text("Adverts may use data about this device.", 860.0f, 960.0f, 48.0f, grey);
            scene.AddSprite(SpriteShape::Button, close.min, close.max, {0.25f, 0.65f, 0.35f, 1.0f});
            scene.AddText("Agree", close.min, close.max, 70.0f * v.scale, white);
            // Leaves before the cross is drawn, which would otherwise land on the Agree button,
            // since both use the same rectangle.
            return;
    }
    if (close.size().x > 0.0f) {
        scene.AddSprite(SpriteShape::Circle, close.min, close.max, {0.92f, 0.92f, 0.94f, 1.0f});
        // An inset of 28% per side leaves the cross 44% of the circle's width: 61.6 of 140
        // reference units.
        const Vec2 inset = close.size() * 0.28f;
        scene.AddSprite(SpriteShape::Close, close.min + inset, close.max - inset,
                        {0.12f, 0.12f, 0.16f, 1.0f});
    }
}

}  // namespace hf
