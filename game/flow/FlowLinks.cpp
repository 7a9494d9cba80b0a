#include "game/flow/FlowLinks.h"

#include "game/flow/AdControllerPort.h"

#include <map>
#include <string>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildConfig.h"

namespace hf::game {

namespace {

/// The stand-in store of a world that was given none: lives as long as the world.
class FallbackStore final : public KeyValueStore {
public:
    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const auto* i = std::get_if<std::int32_t>(&it->second);
        return i != nullptr ? *i : defaultValue;
    }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void SetInt(std::string_view key, std::int32_t value) override {
        values_.insert_or_assign(std::string(key), Value(value));
    }
    void SetString(std::string_view key, std::string_view text) override {
        values_.insert_or_assign(std::string(key), Value(std::string(text)));
    }
    std::string GetString(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return {};
        const auto* s = std::get_if<std::string>(&it->second);
        return s != nullptr ? *s : std::string();
    }
    void DeleteKey(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    void Save() override {}
    std::vector<Entry> Entries() const override {
        std::vector<Entry> out;
        for (const auto& [k, v] : values_) out.push_back({k, v});
        return out;
    }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace

FlowLinks::FlowLinks(World& world) : world_(&world) {}

AdPort* FlowLinks::ads() const { return ads_ != nullptr ? ads_ : AdControllerPort(); }

void FlowLinks::TrackAttribution(std::string_view eventName) {
    // Only the event's name reaches the log; its token is a secret of the build.
    Log::Info("attribution: ", eventName);
    attributionSent.Raise(eventName);
    AttributionTracker* tracker = world_->services().attribution;
    if (tracker == nullptr) return;
    const std::string* token =
        attributionToken ? attributionToken(eventName) : BuildConfig::Active().Token(eventName);
    if (token == nullptr) return;  // attribution is off, or the event has no token
    tracker->TrackEvent(eventName, *token);
}

void FlowLinks::SendProgression(ProgressionStatus status, std::string_view name,
                                std::int32_t score) {
    Log::Info("progression ", ToString(status), ": ", name, " ", score);
    progressionSent.Raise(status, name, score);
    if (AnalyticsService* analytics = world_->services().analytics) {
        analytics->SendProgression(status, name, score);
    }
}

std::int32_t FlowLinks::RandomRange(std::int32_t lo, std::int32_t hiExclusive) {
    if (hiExclusive <= lo) return lo;
    if (draw_) {
        const std::int32_t v = draw_(lo, hiExclusive);
        if (v >= lo && v < hiExclusive) return v;
        Log::Error("RandomRange: drawn ", v, " outside [", lo, ", ", hiExclusive, "); using ", lo);
        return lo;
    }
    // Plain modulo over the standard engine: the same seed gives the same draws on every
    // standard library (distributions are not portable across them).
    const auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<std::int32_t>(rng_() % span);
}

KeyValueStore& FlowLinks::Store() {
    if (world_->services().store != nullptr) return *world_->services().store;
    if (!fallbackStore_) {
        Log::Error("No save store was given to the world; progress is kept in memory only");
        fallbackStore_ = std::make_unique<FallbackStore>();
    }
    return *fallbackStore_;
}

}  // namespace hf::game
