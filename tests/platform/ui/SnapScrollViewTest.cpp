// The snapping scroll view: dragging, settling on the nearest item, and the start item.

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/SnapScrollView.h"

namespace hf::uitest {
namespace {

struct ScrollFixture : UiFixture {
    ScrollFixture() {
        ui.SetScreenSize(540, 960);  // half scale: one screen pixel is two reference units
        GameObject& viewport = Rect("viewport", canvasObject, {0, 0}, {1080, 800});
        ImageOn(viewport);
        GameObject& content = Rect("content", viewport, {0, 0}, {1080, 800});
        for (int i = 0; i < 7; ++i)
            Rect("card" + std::to_string(i), content, {static_cast<float>(i) * 1080.0f, 0},
                 {900, 700});
        scroll = &viewport.AddComponent<SnapScrollView>();
        scroll->content = content.GetComponent<RectTransform>();
        scroll->itemSpacing = 1080.0f;
    }
    float X() const { return scroll->content->anchoredPosition().x; }
    void Settle() {
        for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    }
    /// Drags by `pixels` screen pixels across the middle of the viewport.
    void Drag(float pixels) {
        const Vec2 from = At({540, 960});
        input.Press(from);
        world.Step(1.0f / 60.0f);
        input.Move(from + Vec2(pixels, 0));
        world.Step(1.0f / 60.0f);
        input.Release();
        world.Step(1.0f / 60.0f);
    }
    SnapScrollView* scroll = nullptr;
};

TEST_F(ScrollFixture, StartItemIsClamped) {
    struct Case {
        int in, out;
    } cases[] = {{3, 3}, {0, 0}, {6, 6}, {-1, 0}, {7, 6}, {1000, 6}};
    for (const Case& c : cases) {
        scroll->SetStartItem(c.in);
        EXPECT_EQ(scroll->targetItem(), c.out) << c.in;
        EXPECT_FLOAT_EQ(X(), -1080.0f * static_cast<float>(c.out)) << c.in;
    }
    SnapScrollView empty;  // no content: any start item is 0, and nothing breaks
    empty.SetStartItem(4);
    EXPECT_EQ(empty.targetItem(), 0);
}

TEST_F(ScrollFixture, ReleaseSnapsToTheNearestItemExactly) {
    scroll->SetStartItem(3);
    Drag(-200.0f);  // 400 units left: not yet half an item, back to 3
    EXPECT_EQ(scroll->targetItem(), 3);
    Settle();
    EXPECT_FLOAT_EQ(X(), -3240.0f);

    Drag(-300.0f);  // 600 units: past half, on to 4
    EXPECT_EQ(scroll->targetItem(), 4);
    Settle();
    EXPECT_FLOAT_EQ(X(), -4320.0f);

    Drag(2000.0f);  // far right: held at the first item
    EXPECT_EQ(scroll->targetItem(), 0);
    Settle();
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(ScrollFixture, TouchesOutsideTheViewportDoNotScroll) {
    scroll->SetStartItem(2);
    const Vec2 from = At({540, 100});  // below the viewport
    input.Press(from);
    world.Step(1.0f / 60.0f);
    input.Move(from + Vec2(-300, 0));
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FLOAT_EQ(X(), -2160.0f);
}

}  // namespace
}  // namespace hf::uitest
