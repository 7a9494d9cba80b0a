#pragma once
// A screenshot of the current frame to a file. The windowed front ends supply the real one; a
// headless world has no frame to capture.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hf {

class ScreenshotService {
public:
    virtual ~ScreenshotService() = default;
    /// Writes the current frame to `path`; false when nothing was written.
    virtual bool Capture(const std::string& path) = 0;
};

/// The default without a window: writes nothing and says why.
class NullScreenshot final : public ScreenshotService {
public:
    bool Capture(const std::string& path) override {
        Log::Warning("screenshot needs a window (", path, " not written)");
        return false;
    }
};

/// Records the requested paths and reports success, for tests.
class RecordingScreenshot final : public ScreenshotService {
public:
    bool Capture(const std::string& path) override {
        paths.push_back(path);
        return true;
    }
    std::vector<std::string> paths;
};

}  // namespace hf
