/*
 * Reads the screen size once at start and places a clickable strip from it, so a later resize does
 * not move the button.
 */
#include "game/presentation/BannerBackground.h"

#include "platform/core/Log.h"
#include "platform/ui/UiModule.h"

namespace hf::game {

void BannerBackground::Start() {
    const UiModule& ui = world().Module<UiModule>();
    ScreenHeight = static_cast<float>(ui.screenHeight());
    ScreenWidth = static_cast<float>(ui.screenWidth());
    Log::Info(ScreenHeight);
}

UiRect BannerBackground::ButtonRect() const {
    // On a screen 1920 high the strip runs from 1850 to 1900, leaving 20 below.
    const float top = ScreenHeight - kBottomGap;
    return {{0.0f, top}, {ScreenWidth, top + kHeight}};
}

void BannerBackground::Update() {
    if (world().Module<UiModule>().overlay().Button(ButtonRect(), btnTexture)) {
        Log::Info("Clicked the button with an image");
    }
}

}  // namespace hf::game
