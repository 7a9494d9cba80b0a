/*
 * Picks the build configuration and connects simulated ads and optional event recording to a
 * runner's world. The constructor builds the services; Install then lends the world pointers to
 * them and, at each frame's end, pumps the ad network before looking at its screen.
 */
#include "app/SimulatedServices.h"

#include <filesystem>

#include "game/services/Events.h"
#include "platform/services/BuildConfig.h"

namespace hf::app {

void InstallTreeBuildConfig() {
    namespace fs = std::filesystem;
    const std::string dir = std::string(HOLDFIRE_CONTENT_DIR) + "/../config/";
    std::error_code ec;
    // An error while looking for the file counts as absent instead of throwing, so the example is
    // used.
    const std::string path = fs::exists(dir + "holdfire.conf", ec) ? dir + "holdfire.conf"
                                                                   : dir + "holdfire.conf.example";
    BuildConfig::Install(BuildConfig::Load(path, game::Events::AttributionEventNames()));
}

SimulatedServices::SimulatedServices(SimulatedServiceOptions options)
    : options_(std::move(options)), network_(options_.ads) {
    if (!options_.eventsPath.empty()) {
        // The outbox asks for the time through `this`; until Install sets the clock it gets 0.
        outbox_ = std::make_unique<AnalyticsOutbox>(
            options_.eventsPath, [this] { return wall_ != nullptr ? wall_->UniversalSeconds() : 0.0; },
            options_.sessionName);
    }
}

void SimulatedServices::Install(HeadlessRunner& runner) {
    wall_ = &runner.clock();
    Services& services = runner.world().services();
    services.ads = &network_;
    if (outbox_) {
        services.analytics = outbox_.get();
        services.attribution = outbox_.get();
    }
    const bool autoClose = options_.autoCloseInterstitials;
    runner.world().endOfFrame.Subscribe(&network_, [this, &runner, autoClose] {
        network_.Pump(runner.clock().UniversalSeconds());
        const SimulatedAdScreen screen = network_.screen();
        if (autoClose && screen.kind != SimulatedAdScreen::Kind::RewardedVideo && screen.canClose) {
            network_.Close();
        }
    });
}

}  // namespace hf::app
