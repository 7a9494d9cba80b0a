#pragma once
// The interface facility of a world: where the reference layout sits on the screen, the ray cast
// into the interface, the dispatch of taps to buttons and the immediate-mode overlay. Reach it
// through world.Module<UiModule>(); the first canvas to wake creates it.
//
// Screen fit (ScreenFit): the layout fills the screen's safe area at its design width; a screen
// taller than 9:16 makes every screen canvas taller, one wider leaves bars beside the 1080 x 1920
// layout. Screen pixels have their origin at the top left, y down (as touches); canvas space has
// its origin at the bottom left, y up.
//
// Taps: each frame, after the Update hooks and the timed sequences, a touch that went down on a
// button and comes up on the same button, having moved less than kClickSlop reference units,
// clicks it. Only the topmost graphic under the finger counts; a non-interactable button there
// swallows the tap. A tap taken by an overlay button clicks nothing beneath. Nothing outside the
// game area is drawn, so nothing there is hit either (a button slid past the edge is gone).
//
// Controls own their presses: a press that goes down on a control (a button, taking input or
// not, a drag row or an overlay button) belongs to the interface for its whole length, so game
// input that reads presses anywhere on the screen (hold to shoot) leaves it alone.

#include <cstdint>
#include <vector>

#include "platform/engine/World.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"

namespace hf {

class Button;
class Canvas;
class Graphic;
class SnapScrollView;
class TouchInput;

class UiModule : public WorldModule {
public:
    static constexpr float kClickSlop = 30.0f;

    explicit UiModule(World& world);

    // ---- Screen ---------------------------------------------------------------------------
    /// The window size in pixels and its unsafe margins; zero or negative gives an empty area
    /// where nothing is hit. A change resizes every screen canvas.
    void SetScreenSize(int width, int height, ScreenInsets safe = {});
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    const ScreenInsets& safeInsets() const { return safe_; }
    const ScreenFit& fit() const { return fit_; }
    /// Screen pixels per reference unit.
    float scale() const { return fit_.scale; }
    /// Where the canvases sit on the screen: the safe area, or the 9:16 part of a wider one.
    UiRect gameArea() const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    /// An element's rectangle in screen pixels.
    UiRect ScreenRect(const RectTransform& rect) const;

    // ---- Ray cast -------------------------------------------------------------------------
    /// The graphics under a screen point, topmost first: higher canvases above lower ones,
    /// children above their parents, later siblings above earlier ones. Only showing, enabled
    /// raycast targets on showing, enabled screen canvases.
    std::vector<Graphic*> Raycast(Vec2 screenPoint) const;
    /// How many graphics Raycast would list, counted without building the list.
    std::size_t HitCount(Vec2 screenPoint) const;
    bool IsPointerOverUi(Vec2 screenPoint) const { return TopHit(screenPoint) != nullptr; }
    /// The primary touch is over an interface element now.
    bool IsTouchOverUi() const;
    /// Every showing, enabled graphic of the screen canvases in painter's order (for the renderer).
    std::vector<Graphic*> DrawOrder() const;
    /// The same into a list the caller keeps, so a frame's drawing allocates nothing.
    void DrawOrder(std::vector<Graphic*>& out) const { FillDrawOrder(out); }

    /// The finger's present press (held, or lifted this frame) went down on a control. Judged
    /// once per press, at its first frame, on the layout showing then.
    bool PressStartedOnControl() const;

    /// The button the finger went down on and still holds, drawn pressed; nullptr otherwise.
    const Button* pressedButton() const;

    /// The interface asks the front end to pause (a pause button): the front end takes the
    /// request after the frame and pauses as its own pause key would. Headless runs never take it.
    void RequestPause() { pauseRequested_ = true; }
    /// Whether a pause was asked for since the last call.
    bool TakePauseRequest() {
        const bool asked = pauseRequested_;
        pauseRequested_ = false;
        return asked;
    }

    /// A touch came up on the button it went down on: true when the button took it, false when
    /// it was not interactable. Raised after the button's own click list.
    Callbacks<bool> buttonClicked;

    OverlayGui& overlay() { return overlay_; }
    const OverlayGui& overlay() const { return overlay_; }

    void FrameUpdate(World& world) override;

private:
    /// The button a tap at `point` would reach (even one that does not take input), or nullptr.
    Button* ButtonAt(Vec2 screenPoint) const;
    /// The first graphic Raycast would list, found without building the list.
    Graphic* TopHit(Vec2 screenPoint) const;
    bool IsControlAt(Vec2 screenPoint) const;
    /// Judges a press that began in this frame, once.
    void JudgePress(const TouchInput& input) const;
    void FillSortedCanvases(std::vector<Canvas*>& out) const;
    /// Whether a canvas point lies on the canvases.
    bool InGameArea(Vec2 canvasPoint) const;
    void FillDrawOrder(std::vector<Graphic*>& out) const;
    /// `screenPoint` on the canvases into `canvasPoint`, with `drawOrder_` filled for the hit
    /// tests; false, and nothing filled, where it lies outside the game area.
    bool PrepareHitTest(Vec2 screenPoint, Vec2& canvasPoint) const;

    // Lists reused by the taps of every frame, so a frame allocates nothing.
    mutable std::vector<Canvas*> foundCanvases_;
    mutable std::vector<Canvas*> sortedCanvases_;
    mutable std::vector<Graphic*> drawOrder_;
    mutable std::vector<SnapScrollView*> foundRows_;

    World* world_;
    int screenWidth_ = static_cast<int>(1080);
    int screenHeight_ = static_cast<int>(1920);
    ScreenInsets safe_;
    ScreenFit fit_;
    OverlayGui overlay_;
    Ref<Button> pressed_;
    bool pressValid_ = false;
    mutable std::int64_t judgedFrame_ = -1;
    mutable bool pressOnControl_ = false;
    bool pauseRequested_ = false;
};

}  // namespace hf
