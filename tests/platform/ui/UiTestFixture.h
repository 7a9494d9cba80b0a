#pragma once
// A world with one canvas and helpers to add rectangles, images and buttons to it.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/TouchInput.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace hf::uitest {

struct UiFixture : ::testing::Test {
    World world;
    GameObject& canvasObject = MakeCanvas("Canvas");
    UiModule& ui = world.Module<UiModule>();
    TouchInput& input = world.Module<TouchInput>();

    GameObject& MakeCanvas(std::string name) {
        GameObject& o = world.CreateObject(std::move(name));
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>();
        return o;
    }
    /// A rectangle under `parent` with centred anchors, so `position` is its pivot's offset from
    /// the parent's centre.
    GameObject& Rect(std::string name, GameObject& parent, Vec2 position, Vec2 size,
                     Vec2 pivot = Vec2(0.5f)) {
        GameObject& o = world.CreateObject(std::move(name), &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        r.pivot = pivot;
        r.sizeDelta = size;
        r.SetAnchoredPosition(position);
        return o;
    }
    Image& ImageOn(GameObject& o) { return o.AddComponent<Image>(); }
    Button& ButtonOn(GameObject& o) {
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    /// The screen point of a canvas point (screen = canvas size unless SetScreenSize was called).
    Vec2 At(Vec2 canvasPoint) const { return ui.CanvasToScreen(canvasPoint); }
    void Tap(Vec2 screen) {
        input.Press(screen);
        world.Step(0.02f);
        input.Release(screen);
        world.Step(0.02f);
    }
};

}  // namespace hf::uitest
