// The desktop loop end to end in a hidden window: frames counted, the last frame and a capture
// the game asks for mid-run saved as PNG, the store saved on the way out. Needs a display (run
// under xvfb-run); skips without one.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/DesktopScreenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "platform/engine/Camera.h"
#include "platform/engine/Renderable.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

/// Remembers whether the loop saved it on exit.
class SaveCountingStore final : public KeyValueStore {
public:
    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view, std::int32_t d) const override { return d; }
    bool HasKey(std::string_view) const override { return false; }
    void SetInt(std::string_view, std::int32_t) override {}
    void SetString(std::string_view, std::string_view) override {}
    std::string GetString(std::string_view) const override { return {}; }
    void DeleteKey(std::string_view) override {}
    void Save() override { ++saves; }
    std::vector<Entry> Entries() const override { return {}; }
    int saves = 0;
};

bool IsPng(const std::string& path) {
    std::ifstream png(path, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    return png && std::string(magic + 1, 3) == "PNG";
}

TEST(DesktopRun, StopsAfterTheFramesAndSavesTheLastFrameAndTheStore) {
    if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    SaveCountingStore store;
    DesktopScreenshot screenshots;
    Services services;
    services.store = &store;
    services.screenshot = &screenshots;
    World world(services);
    world.time().targetFrameRate = 0;  // no pacing: the test does not wait on the wall clock
    world.CreateObject("Main Camera").AddComponent<Camera>();
    GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition({0.0f, 0.0f, 4.0f});
    box.AddComponent<MeshRenderer>(MeshKind::Sphere,
                                   MakeMaterial("green", {0.1f, 0.8f, 0.2f, 1.0f}));

    DesktopRunOptions options;
    options.window.width = 180;
    options.window.height = 320;
    options.window.visible = false;
    options.window.vsync = false;
    options.frames = 5;
    const test::TempFolder dir;
    options.screenshotPath = dir.File("last.png");
    options.screenshots = &screenshots;
    const std::string capturePath = dir.File("capture.png");
    int steps = 0;
    options.stepFrame = [&](float wall) {
        ++steps;
        world.Step(wall);
        // The game asks during a frame whose picture equals the one on screen.
        if (steps == 3) {
            EXPECT_TRUE(world.services().screenshot->Capture(capturePath));
        }
    };
    DesktopRunStats stats;
    ASSERT_EQ(RunDesktop(world, options, &stats), 0);

    EXPECT_EQ(stats.frames, 5);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(store.saves, 1);
    EXPECT_GT(stats.startToFirstFrameMs, 0.0);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(IsPng(options.screenshotPath)) << "the last frame was saved";
    EXPECT_TRUE(IsPng(capturePath)) << "the game's capture was written once its frame was drawn";
}

}  // namespace
}  // namespace hf

#endif  // HOLDFIRE_HAS_DESKTOP
