#pragma once
// The attribution tracker: receives named events, each identified to the tracker by its token.
// The token is a secret of the build; the name is the event's configuration name
// (evtSecondChance, ...) and is what local records and logs may carry.

#include <string>
#include <string_view>
#include <vector>

namespace hf {

class AttributionTracker {
public:
    virtual ~AttributionTracker() = default;
    /// Tracks one fresh event carrying only its token. Fire-and-forget.
    virtual void TrackEvent(std::string_view eventName, std::string_view token) = 0;
};

/// Tracks nothing.
class NullAttribution final : public AttributionTracker {
public:
    void TrackEvent(std::string_view, std::string_view) override {}
};

/// Keeps every call, for tests.
class RecordingAttribution final : public AttributionTracker {
public:
    struct Event {
        std::string name;
        std::string token;
        bool operator==(const Event&) const = default;
    };
    void TrackEvent(std::string_view eventName, std::string_view token) override {
        events.push_back({std::string(eventName), std::string(token)});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Event> events;
};

}  // namespace hf
