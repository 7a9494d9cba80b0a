// The frame fingerprint: the same picture hashes the same, creeping last bits do not count, and
// every visible change does.

#include "platform/render/SceneFingerprint.h"

#include <gtest/gtest.h>

#include <functional>

namespace hf {
namespace {

// Builds a fresh scene on each call, so one case's change cannot leak into the next. The order
// matters to the cases below: the rectangle becomes ui[0] and the text ui[1].
RenderScene Sample() {
    RenderScene s;
    s.hasCamera = true;
    s.camera.position = {1.0f, 2.6f, -3.2f};
    MeshInstance m;
    m.model[3] = Vec4(0.5f, 1.0f, 4.0f, 1.0f);
    s.meshes.push_back(m);
    s.AddRect({10.0f, 20.0f}, {110.0f, 60.0f}, {1.0f, 0.7f, 0.1f, 1.0f});
    s.AddText("1", {10.0f, 20.0f}, {110.0f, 60.0f}, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    return s;
}

TEST(SceneFingerprint, SamePictureSameValueAndEveryVisibleChangeDiffers) {
    const std::uint64_t base = SceneFingerprint(Sample());
    // Both sides are built separately, so equality has to come from the contents and not from
    // sharing one object.
    EXPECT_EQ(SceneFingerprint(Sample()), base);

    struct Case {
        const char* name;
        std::function<void(RenderScene&)> change;
        bool differs;
    };
    // The two tolerated changes sit well below the smallest that must count. At x = 1.0 a step of
    // 1e-6 is about eight float steps. A shift of 0.001 is ignored for a rectangle in pixels yet
    // counts for the camera and meshes in world units, so one rounding step cannot serve both.
    const Case cases[] = {
        {"camera creeping in its last bits", [](RenderScene& s) { s.camera.position.x += 1e-6f; },
         false},
        {"rect moved a thousandth of a pixel", [](RenderScene& s) { s.ui[0].min.x += 0.001f; },
         false},
        {"camera moved a millimetre", [](RenderScene& s) { s.camera.position.x += 1e-3f; }, true},
        {"mesh moved a millimetre", [](RenderScene& s) { s.meshes[0].model[3].x += 1e-3f; }, true},
        {"mesh recoloured", [](RenderScene& s) { s.meshes[0].color.r = 0.5f; }, true},
        {"mesh added", [](RenderScene& s) { s.meshes.push_back(s.meshes[0]); }, true},
        {"text changed", [](RenderScene& s) { s.ui[1].text = "2"; }, true},
        {"fill changed", [](RenderScene& s) { s.ui[0].fillAmount = 0.5f; }, true},
        {"rect moved a pixel", [](RenderScene& s) { s.ui[0].max.y += 1.0f; }, true},
        {"pause overlay over it",
         [](RenderScene& s) {
             s.AddRect({0.0f, 0.0f}, {540.0f, 960.0f}, {0, 0, 0, 0.55f});
         },
         true},
    };
    for (const Case& c : cases) {
        RenderScene s = Sample();
        c.change(s);
        EXPECT_EQ(SceneFingerprint(s) != base, c.differs) << c.name;
    }
}

}  // namespace
}  // namespace hf
