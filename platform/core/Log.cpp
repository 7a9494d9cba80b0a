/*
 * Sends each log line to stderr, if enabled and at or above the set level, and to the current
 * capture whatever its level. The captures form a stack linked through previous_, with g_capture
 * as its top.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace hf {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_stderrLevel = LogLevel::Info;
bool g_stderrEnabled = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    // Reached only by a value outside the enum.
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
    if (g_stderrEnabled && level >= g_stderrLevel) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
    // Comes last because it moves the text away, which the print above still needs.
    if (g_capture != nullptr) g_capture->lines_.push_back({level, std::move(text)});
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Puts back the capture it replaced, so captures must end in the reverse order of their creation.
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text.find(needle) != std::string::npos) ++n;
    }
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.level == level) ++n;
    }
    return n;
}

}  // namespace hf
