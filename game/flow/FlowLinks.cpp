/*
 * Routes the game flow's ad, random and network calls to an installed replacement or else to the
 * default service. The choice is made on each call, so installing a replacement takes effect at
 * once. Both event senders log and raise their callback list before they reach for the service, so
 * subscribers hear an event even when no service is there to send it.
 */
#include "game/flow/FlowLinks.h"

#include "game/flow/AdControllerPort.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/RandomSource.h"
#include "platform/services/Reachability.h"

namespace hf::game {

FlowLinks::FlowLinks(World& world) : world_(&world) {}

AdPort* FlowLinks::ads() const { return ads_ != nullptr ? ads_ : AdControllerPort(); }

void FlowLinks::TrackAttribution(std::string_view eventName) {
    // Only the event's name reaches the log; its token is a secret of the build.
    Log::Info("attribution: ", eventName);
    attributionSent.Raise(eventName);
    AttributionTracker* tracker = world_->services().attribution;
    if (tracker == nullptr) return;
    // A set attributionToken replaces the build's lookup entirely; a null from it is not retried
    // there.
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
        // A replacement draw is held to the half-open range: for [0, 5) a drawn 5 is logged and 0
        // is returned.
        if (v >= lo && v < hiExclusive) return v;
        Log::Error("RandomRange: drawn ", v, " outside [", lo, ", ", hiExclusive, "); using ", lo);
        return lo;
    }
    return world_->services().random->Range(lo, hiExclusive);
}

bool FlowLinks::NetworkReachable() const {
    if (reachable_) return reachable_();
    return world_->services().reachability->IsReachable();
}

KeyValueStore& FlowLinks::Store() { return *world_->services().store; }

}  // namespace hf::game
