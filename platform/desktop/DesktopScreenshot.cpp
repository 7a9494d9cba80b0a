/*
 * Queues the paths of requested screenshots and later writes each one as a PNG from the renderer's
 * pixels, read at the window's framebuffer size.
 */
#include "platform/desktop/DesktopScreenshot.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

namespace hf {

bool DesktopScreenshot::Capture(const std::string& path) {
    if (path.empty()) return false;
    // A path asked for twice before the frame is drawn is written once; the second request still
    // returns true.
    if (std::find(pending_.begin(), pending_.end(), path) == pending_.end()) {
        pending_.push_back(path);
    }
    return true;
}

void DesktopScreenshot::WritePending(const Renderer& renderer, const DesktopWindow& window) {
    for (const std::string& path : pending_) SaveFrame(renderer, window, path);
    // Failed captures are dropped as well, so none is retried on a later frame.
    pending_.clear();
}

bool DesktopScreenshot::SaveFrame(const Renderer& renderer, const DesktopWindow& window,
                                  const std::string& path) {
    const int w = window.framebufferWidth();
    const int h = window.framebufferHeight();
    if (!WritePng(path, w, h, renderer.ReadPixels(w, h))) return false;
    Log::Info("Screenshot saved to ", path);
    return true;
}

}  // namespace hf
