#pragma once
// The development log: short progress lines for developers, written to stderr and, while a
// capture is installed, to a list tests can read. Never used for player-facing text.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <class... Parts>
    static void Info(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    static void Write(LogLevel level, std::string text);

    /// Lines below this level are not printed to stderr (captures still see every line).
    static void SetStderrLevel(LogLevel level);
    /// Turns stderr output off entirely (tests and quiet runs).
    static void SetStderrEnabled(bool enabled);

    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

/// Collects every log line written while it lives. Captures nest; the innermost one sees lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Number of lines containing `needle` (at any level, or only at `level`).
    int Count(std::string_view needle) const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace hf
