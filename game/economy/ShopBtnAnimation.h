#pragma once
// One side button of the home screen: slides out of view when play begins and back on a second
// OpenClose. The flag `openClose` flips only when a slide completes, so each call starts exactly
// one slide from wherever the button stands.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace hf::game {

class ShopBtnAnimation : public Behaviour {
public:
    float duration = 0.5f;  ///< seconds per slide (game clock)
    float value = -400.0f;  ///< horizontal distance of the slide out, relative
    float value2 = 400.0f;  ///< horizontal distance of the slide back, relative
    Vec2 pos{0.0f, 0.0f};   ///< the home position (anchored x, y)

    /// Whether the button takes input (false from the start of the slide out until it is home
    /// again); mirrored into the button on the same object, so taps during a slide do nothing.
    bool interactable = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OpenClose();
    /// Puts the button at its home position.
    void FixedPosition();

    bool openClose() const { return openClose_; }
    bool sliding() const { return slide_.IsActive(); }

private:
    void FinishSlide();
    void SetInteractable(bool on);

    bool openClose_ = false;
    /// The running slide; it keeps still while the button is not showing.
    Tween slide_;
};

}  // namespace hf::game
