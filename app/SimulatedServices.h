#pragma once
// The outside services every front end of this build plays with: the simulated ad network and,
// when asked, the analytics and attribution outbox that appends the run's events to a file. One
// place wires them into a runner's world, so the headless and the windowed commands behave alike.
//
// Lifetime: make this before the runner and let it outlive it (the world's objects let go of the
// services as it closes).

#include <memory>
#include <string>

#include "app/HeadlessRunner.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace hf::app {

struct SimulatedServiceOptions {
    SimulatedAdSettings ads;
    /// Where the events go; empty keeps the default (recording nothing outside the process).
    std::string eventsPath;
    /// Names the session in the outbox lines ("sim1", "play").
    std::string sessionName = "session";
    /// Closes an interstitial or the consent dialog as soon as it may (nobody is there to tap it
    /// headless; rewarded videos play to their end). A windowed run leaves it to the player.
    bool autoCloseInterstitials = true;
};

/// Installs the build configuration of the source tree: config/holdfire.conf, else its example
/// (made-up values, which the simulated network takes as well as real ones).
void InstallTreeBuildConfig();

class SimulatedServices {
public:
    explicit SimulatedServices(SimulatedServiceOptions options);
    SimulatedServices(const SimulatedServices&) = delete;
    SimulatedServices& operator=(const SimulatedServices&) = delete;

    /// Puts the services in the runner's world and pumps the network at the end of every frame
    /// with the runner's wall clock.
    void Install(HeadlessRunner& runner);

    SimulatedAdNetwork& network() { return network_; }

private:
    SimulatedServiceOptions options_;
    SimulatedAdNetwork network_;
    const SimulatedClock* wall_ = nullptr;
    std::unique_ptr<AnalyticsOutbox> outbox_;
};

}  // namespace hf::app
