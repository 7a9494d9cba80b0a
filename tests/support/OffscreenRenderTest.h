#pragma once
// The base of screenshot tests: a hidden window of a fixed size with a GL context and the
// renderer. SetUp skips the test when there is no display or no GL context (run under xvfb-run);
// a derived SetUp calls this one first and returns when the test was skipped or failed.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/desktop/DesktopWindow.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/Renderer.h"

namespace hf::test {

class OffscreenRenderTest : public ::testing::Test {
protected:
    OffscreenRenderTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
        WindowOptions options;
        options.width = width_;
        options.height = height_;
        options.visible = false;
        options.vsync = false;
        window_ = DesktopWindow::Open(options);
        if (!window_) GTEST_SKIP() << "no GL context on this display";
        ASSERT_TRUE(renderer_.Init(DesktopWindow::ProcLookup()));
    }

    /// True when SetUp skipped or failed, so a derived SetUp must stop.
    bool NotReady() const { return IsSkipped() || HasFatalFailure(); }

    /// The RGBA of a pixel of the picture atlas's `cell`, x and y from the cell's top left.
    const std::uint8_t* CellPixel(int cell, int x, int y) const {
        const PictureAtlas& atlas = renderer_.pictures();
        int cx = 0, cy = 0;
        PictureAtlas::CellOrigin(cell, cx, cy);
        return &atlas.pixels()[(static_cast<std::size_t>(cy + y) *
                                    static_cast<std::size_t>(atlas.width()) +
                                static_cast<std::size_t>(cx + x)) *
                               4];
    }

    std::unique_ptr<DesktopWindow> window_;
    Renderer renderer_;

private:
    int width_;
    int height_;
};

}  // namespace hf::test
