#pragma once
// The game's only bridge to the ad network (services().ads): keeps one interstitial and one
// rewarded video loaded, paces interstitials by the wall clock, shows rewarded videos on request
// and fans their outcome out, and places or removes the banner.
//
// A single instance that survives scene loads (the loader scene creates it). It never grants a
// reward itself: subscribers of `rewardedAdResultCallback` decide from the game manager's pending
// `RewardController` whether a `Finished` result is theirs. It must exist before any subscriber
// is enabled.
//
// Pacing: an interstitial shows only when strictly more than `interstitialTime` wall seconds have
// passed since the pacing clock was last reset: at the first controller's creation in the
// process, when an interstitial is shown, when a rewarded video pays and when one closes.
//
// Ad-unit identifiers come from the build configuration (BuildConfig::Active()). When they are
// missing or malformed adverts are off: nothing is requested, every show returns false and the
// game plays on.

#include <functional>
#include <string>

#include "game/flow/GameTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"
#include "platform/services/AdSdk.h"

namespace hf::game {

class AdController : public Behaviour, public SingleInstance<AdController>, public AdSdkListener {
public:
    // ---- Settings (built-in values; tools and tests change them) --------------------------------
    /// Minimum wall seconds between the pacing clock's last reset and the next interstitial; the
    /// build configuration's value, when it sets one, replaces this at creation.
    int interstitialTime = 25;
    /// Overrides the wall clock (UTC seconds) for tools; unset, pacing reads services().clock,
    /// and the system clock only when the world has none.
    std::function<double()> wallClock;

    // ---- Callbacks ----------------------------------------------------------------------------
    /// Rewarded outcome fan-out. Only `Finished` is ever raised, once per paid video.
    Callbacks<RewardedAdResult> rewardedAdResultCallback;
    /// Raised once when an interstitial this controller showed is dismissed.
    Callbacks<> onInterstitialAdClosedEvent;

    // ---- State read by buttons ------------------------------------------------------------------
    /// A rewarded video has loaded and has not been shown since.
    bool isRewardedReady = false;

    // ---- Operations -----------------------------------------------------------------------------
    /// Shows an interstitial if one is loaded and the pacing interval has passed; true when it is
    /// now on screen (onInterstitialAdClosedEvent follows when it is dismissed).
    bool ShowInterstitialVideo();
    /// Shows the rewarded video if the network holds one; true when it is now on screen.
    bool ShowRewardedVideo();
    /// Starts a load unless one is outstanding.
    void RequestInterstitialVideo();
    void RequestRewardedVideo();
    /// Creates the 320 by 50 banner at the top centre (TOP) or bottom centre (anything else).
    void LoadBanner(BannerPosition position);
    /// Removes the banner and reports the banner hidden to the game manager.
    void DestroyBanner();

    bool InterstitialIsReady() const { return interstitialIsReady; }
    /// Asks the network whether it holds a rewarded video.
    bool RewardedIsReady() const;
    bool GiveReward() const { return giveReward; }
    void RemoveReward() { giveReward = false; }

    /// Whether adverts are on (valid ad-unit identifiers were configured).
    bool adsEnabled() const { return adsEnabled_; }
    const std::string& bannerAdUnit() const { return bannerAdUnit_; }
    const std::string& interstitialAdUnit() const { return interstitialAdUnit_; }
    const std::string& rewardedVideoAdUnit() const { return rewardedVideoAdUnit_; }

    // ---- Process-wide pacing state
    // ---------------------------------------------------------------
    /// Wall seconds (UTC) of the pacing clock's last reset; meaningful once isTimeInitialized().
    static double lastTime() { return lastTime_; }
    /// Wall seconds of the latest interstitial attempt that found an advert loaded.
    static double currentTime() { return currentTime_; }
    static bool isTimeInitialized() { return isTimeInitialized_; }
    /// The adapters have been loaded once in this process.
    static bool startLock() { return startLock_; }
    /// Forgets the process-wide state (also done by SingleInstances::ResetAll()).
    static void ResetStatics();

    // ---- Hooks ----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Network notices (AdSdkListener)
    // ---------------------------------------------------------
    void OnSdkInitializedEvent(const std::string& adUnitId) override;
    void OnConsentStatusChangedEvent(AdConsentStatus oldStatus, AdConsentStatus newStatus,
                                     bool canCollectPersonalInfo) override;
    void OnConsentDialogLoadedEvent() override;
    void OnConsentDialogFailedEvent(const std::string& error) override;
    void OnConsentDialogShownEvent() override;
    void OnAdLoadedEvent(const std::string& adUnitId, float height) override;
    void OnAdFailedEvent(const std::string& adUnitId, const std::string& error) override;
    void OnInterstitialLoadedEvent(const std::string& adUnitId) override;
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error) override;
    void OnInterstitialShownEvent(const std::string& adUnitId) override;
    void OnInterstitialClickedEvent(const std::string& adUnitId) override;
    void OnInterstitialDismissedEvent(const std::string& adUnitId) override;
    void OnInterstitialExpiredEvent(const std::string& adUnitId) override;
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId) override;
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error) override;
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId) override;
    void OnRewardedVideoShownEvent(const std::string& adUnitId) override;
    void OnRewardedVideoClickedEvent(const std::string& adUnitId) override;
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId,
                                          const std::string& error) override;
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount) override;
    void OnRewardedVideoClosedEvent(const std::string& adUnitId) override;
    void OnRewardedVideoLeavingApplicationEvent(const std::string& adUnitId) override;

    // Flags of the load cycle, public for the renderer and tests.
    bool interstitialIsReady = false;
    bool giveReward = false;
    bool _isRewardedLoading = false;
    bool _isInterstitialLoading = false;

private:
    AdSdk& Sdk() const;
    double Now() const;
    void InitAds();
    void SubscribeEvents();
    void RaiseBannerShow(bool shown);
    /// True when `adUnitId` is the unit the notice should be about; otherwise one warning.
    bool IsOwnUnit(const std::string& adUnitId, const std::string& expected,
                   const char* notice) const;

    std::string bannerAdUnit_;
    std::string interstitialAdUnit_;
    std::string rewardedVideoAdUnit_;
    bool adsEnabled_ = false;
    AdSdk* subscribedTo_ = nullptr;
    // An interstitial shown by this controller is on screen; its dismissal is raised once.
    bool interstitialOnScreen_ = false;
    // The rewarded video shown last has paid its reward (true before any video: nothing to pay).
    bool videoPaid_ = true;

    static inline double lastTime_ = 0.0;
    static inline double currentTime_ = 0.0;
    static inline bool isTimeInitialized_ = false;
    static inline bool startLock_ = false;
};

}  // namespace hf::game
