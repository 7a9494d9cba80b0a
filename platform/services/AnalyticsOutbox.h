#pragma once
// The shipped analytics service and attribution tracker: both append every event to a durable
// local outbox file, one JSON object a line, for a sender (or a test, or a bot run) to pick up.
//
// Line forms (fields in this order):
//   {"id":"<session>-<n>","time":<UTC seconds>,"kind":"progression","status":"start",
//    "name":"LevelStart","score":7}
//   {"id":"<session>-<n>","time":<UTC seconds>,"kind":"attribution","event":"evtSecondChance"}
// The attribution token is never written: the event's configuration name identifies it.
// Each line is flushed to the operating system as it is written, and synced to disk on close.
// A file that cannot be opened or written is reported once; events are then dropped and the
// game plays on.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

namespace hf {

class AnalyticsOutbox final : public AnalyticsService, public AttributionTracker {
public:
    /// `wallSeconds` gives the UTC time stamped on each line; `sessionId` prefixes the ids
    /// (empty: a random one). The parent folders of `path` are created.
    AnalyticsOutbox(std::string path, std::function<double()> wallSeconds,
                    std::string sessionId = {});
    ~AnalyticsOutbox() override;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void Initialize() override;
    void SendProgression(ProgressionStatus status, std::string_view name, int score) override;
    void TrackEvent(std::string_view eventName, std::string_view token) override;

    /// Syncs what was written to disk.
    void Sync();
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    /// The data folder's outbox: $XDG_DATA_HOME/holdfire/outbox.jsonl, else
    /// $HOME/.local/share/holdfire/outbox.jsonl, else ./holdfire-outbox.jsonl.
    static std::string DefaultPath();

private:
    void WriteLine(const std::string& body);
    std::string NextId();

    std::string path_;
    std::function<double()> wallSeconds_;
    std::string sessionId_;
    unsigned long long sequence_ = 0;
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
    bool initialized_ = false;
};

/// `text` as a JSON string literal, quotes included: quote, backslash and control characters
/// escaped; other bytes (UTF-8) kept as they are.
std::string JsonQuote(std::string_view text);

}  // namespace hf
