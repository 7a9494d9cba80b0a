#pragma once
// The analytics service: receives the game's level progression events. Sending is
// fire-and-forget; nothing the service answers reaches the game.

#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class ProgressionStatus { Start, Complete, Fail };

/// "start", "complete" or "fail".
const char* ToString(ProgressionStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Starts the service with the settings it was built with. Calling it again does nothing.
    virtual void Initialize() = 0;
    /// One progression event: status, a fixed progression name and a score.
    virtual void SendProgression(ProgressionStatus status, std::string_view name, int score) = 0;
};

/// Sends nothing.
class NullAnalytics final : public AnalyticsService {
public:
    void Initialize() override {}
    void SendProgression(ProgressionStatus, std::string_view, int) override {}
};

/// Keeps every call, for tests.
class RecordingAnalytics final : public AnalyticsService {
public:
    struct Event {
        ProgressionStatus status;
        std::string name;
        int score;
        bool operator==(const Event&) const = default;
    };
    void Initialize() override { ++initializeCalls; }
    void SendProgression(ProgressionStatus status, std::string_view name, int score) override {
        events.push_back({status, std::string(name), score});
    }
    int initializeCalls = 0;
    std::vector<Event> events;
};

}  // namespace hf
