/*
 * Appends each event as one JSON line to a file held open for the object's lifetime.
 * SendProgression and TrackEvent build only the event's own fields; WriteLine adds the id and time
 * and flushes the line. A failed open or write is logged and later events are dropped silently, so
 * callers never have to handle an error.
 */
#include "platform/services/AnalyticsOutbox.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include <unistd.h>

#include "platform/core/Log.h"

namespace hf {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

std::string JsonQuote(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string AnalyticsOutbox::DefaultPath() {
    // A variable that is set but empty counts as unset, otherwise the path would start at the file
    // system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/holdfire/outbox.jsonl";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/holdfire/outbox.jsonl";
    }
    return "holdfire-outbox.jsonl";
}

AnalyticsOutbox::AnalyticsOutbox(std::string path, std::function<double()> wallSeconds,
                                 std::string sessionId)
    : path_(std::move(path)),
      wallSeconds_(std::move(wallSeconds)),
      sessionId_(std::move(sessionId)) {
    // An empty id asks for a random one: two 32-bit draws joined and printed as 16 hex digits,
    // plus the terminator.
    if (sessionId_.empty()) {
        std::random_device device;
        char buffer[17];
        const unsigned long long bits =
            (static_cast<unsigned long long>(device()) << 32) ^ device();
        std::snprintf(buffer, sizeof buffer, "%016llx", bits);
        sessionId_ = buffer;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    // The error code overload does not throw; if the directory is missing, the open below fails
    // and reports it. A bare file name has no parent to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
        Log::Error("analytics outbox: cannot open ", path_, "; events are dropped");
    }
}

AnalyticsOutbox::~AnalyticsOutbox() {
    if (file_ == nullptr) return;
    Sync();
    std::fclose(file_);
}

void AnalyticsOutbox::Sync() {
    if (file_ == nullptr) return;
    // The order matters: fflush hands buffered text to the system, and only then can fsync push it
    // to the disk.
    std::fflush(file_);
    ::fsync(::fileno(file_));
}

void AnalyticsOutbox::Initialize() {
    // Only the log line depends on this call; events are written with or without it.
    if (initialized_) return;
    initialized_ = true;
    Log::Info("analytics: writing events to ", path_);
}

// WriteLine asks for an id only after its drop check, so events dropped there use up no number.
std::string AnalyticsOutbox::NextId() { return sessionId_ + "-" + std::to_string(++sequence_); }

void AnalyticsOutbox::WriteLine(const std::string& body) {
    if (file_ == nullptr || writeFailed_) return;
    char time[48];
    // Seconds with three decimals; without a clock the time is written as 0.000.
    std::snprintf(time, sizeof time, "%.3f", wallSeconds_ ? wallSeconds_() : 0.0);
    std::string line = "{\"id\":" + JsonQuote(NextId()) + ",\"time\":" + time + "," + body + "}\n";
    // Flushing each line hands it to the system at once, so it does not wait in the process's
    // buffer for Sync. The first failure sets writeFailed_, which also keeps the error from being
    // logged for each later event.
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        writeFailed_ = true;
        Log::Error("analytics outbox: cannot write to ", path_, "; later events are dropped");
    }
}

void AnalyticsOutbox::SendProgression(ProgressionStatus status, std::string_view name, int score) {
    // The body is a run of fields without braces, which WriteLine supplies. The name is quoted and
    // escaped, while the score stays a bare number.
    WriteLine(std::string("\"kind\":\"progression\",\"status\":") + JsonQuote(ToString(status)) +
              ",\"name\":" + JsonQuote(name) + ",\"score\":" + std::to_string(score));
}

void AnalyticsOutbox::TrackEvent(std::string_view eventName, std::string_view /*token*/) {
    // The token identifies the event to the remote tracker only; the local record names it.
    WriteLine(std::string("\"kind\":\"attribution\",\"event\":") + JsonQuote(eventName));
}

}  // namespace hf
