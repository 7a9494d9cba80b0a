#pragma once
// The desktop's screenshot service: a capture asked for during a frame is written once that frame
// is drawn (a frame cannot be read before it exists). Capture reports the request taken; a failed
// write is logged. The game session puts it in the world; the desktop loop writes what is pending.

#include <string>
#include <vector>

#include "platform/services/ScreenshotService.h"

namespace hf {

class DesktopWindow;
class Renderer;

class DesktopScreenshot final : public ScreenshotService {
public:
    bool Capture(const std::string& path) override;
    bool requested() const { return !pending_.empty(); }
    /// Writes every pending capture from the frame just drawn.
    void WritePending(const Renderer& renderer, const DesktopWindow& window);

    /// Writes the frame just drawn to `path` as PNG; false (logged) when it cannot.
    static bool SaveFrame(const Renderer& renderer, const DesktopWindow& window,
                          const std::string& path);

private:
    std::vector<std::string> pending_;
};

}  // namespace hf
