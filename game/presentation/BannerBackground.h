#pragma once
// A full-width image button drawn by the immediate-mode overlay near the bottom of the screen:
// left 0, top ScreenHeight - 70, the screen's width, 50 pixels high (overlay pixels, origin top
// left). The screen size is recorded before the first frame. A click only writes a log line.

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hf::game {

class BannerBackground : public Behaviour {
public:
    static constexpr float kBottomGap = 70.0f;
    static constexpr float kHeight = 50.0f;

    /// The button's image, set by whoever places this behaviour (no shipped prefab does).
    SpriteId btnTexture;
    float ScreenHeight = 0.0f;
    float ScreenWidth = 0.0f;

    void Start() override;
    /// Draws the button for this frame (the overlay is immediate-mode: every frame it shows).
    void Update() override;

    /// The button's rectangle in overlay pixels.
    UiRect ButtonRect() const;
};

}  // namespace hf::game
