#pragma once
// The outside pieces the game flow reaches, behind one seam per world: the ad controller's
// operations, the attribution and analytics sends, network reachability, the random range and
// the save store. By default each is the world's own service (the ad port is the surviving
// AdController; events go to the world's analytics and attribution services and are raised on
// the lists below); tests replace a piece with Set... .

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/flow/GameTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"

namespace hf::game {

/// The ad controller as the game flow calls it. The controller (or an adapter over it) installs
/// itself with FlowLinks::SetAds; a port must outlive its installation.
class AdPort {
public:
    virtual ~AdPort() = default;
    /// True when an interstitial is now on screen; its closing raises InterstitialClosed.
    virtual bool ShowInterstitialVideo() = 0;
    /// True when a rewarded video is now on screen; its outcome arrives on RewardedResults.
    virtual bool ShowRewardedVideo() = 0;
    virtual void DestroyBanner() = 0;
    virtual Callbacks<RewardedAdResult>& RewardedResults() = 0;
    virtual Callbacks<>& InterstitialClosed() = 0;
};

class FlowLinks : public WorldModule {
public:
    explicit FlowLinks(World& world);

    /// The links of `world` (created on first use).
    static FlowLinks& Of(World& world) { return world.Module<FlowLinks>(); }

    // ---- ads ---------------------------------------------------------------------------------
    /// The installed port, else the surviving AdController, else nullptr.
    AdPort* ads() const;
    /// Installs a port in place of the AdController (tests, tools); nullptr restores it.
    void SetAds(AdPort* port) { ads_ = port; }

    // ---- events ------------------------------------------------------------------------------
    /// Sends an attribution event by its configuration name (e.g. "evtRewardedWatched").
    void TrackAttribution(std::string_view eventName);
    /// Sends an analytics progression event with its score (the stored "level").
    void SendProgression(ProgressionStatus status, std::string_view name, std::int32_t score);
    /// Raised for every send; the analytics bridge and tests subscribe.
    Callbacks<std::string_view> attributionSent;
    Callbacks<ProgressionStatus, std::string_view, std::int32_t> progressionSent;
    /// The configured token of an attribution event, or nothing; replaced in tests.
    std::function<const std::string*(std::string_view)> attributionToken;

    // ---- device ------------------------------------------------------------------------------
    /// The world's reachability service, unless replaced.
    bool NetworkReachable() const;
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    /// A uniform integer in [lo, hiExclusive) from the world's random source (unless replaced);
    /// lo when the range is empty.
    std::int32_t RandomRange(std::int32_t lo, std::int32_t hiExclusive);
    void SetRandomRange(std::function<std::int32_t(std::int32_t, std::int32_t)> draw) {
        draw_ = std::move(draw);
    }

    // ---- store -------------------------------------------------------------------------------
    /// The world's save store (a world always has one: Services::FillDefaults).
    KeyValueStore& Store();

private:
    World* world_;
    AdPort* ads_ = nullptr;
    std::function<bool()> reachable_;
    std::function<std::int32_t(std::int32_t, std::int32_t)> draw_;
};

/// The save store as seen from a behaviour.
inline KeyValueStore& StoreOf(World& world) { return FlowLinks::Of(world).Store(); }

}  // namespace hf::game
