#pragma once
// The ad SDK seam: the operations the game asks of an ad network and the 22 notices it sends
// back. The shipped network is SimulatedAdNetwork; a real SDK adapter implements the same two
// interfaces and nothing in game/ changes.
//
// Contract for every implementation:
// - Notices are delivered on the game's main thread, between frames, never from inside one of
//   the operations below (an operation only queues what it causes).
// - Notices for one advert arrive in the order a real network sends them: for a rewarded video
//   shown, then the reward (if earned), then closed.
// - Ad-unit identifiers are secrets of the build: an implementation never logs them in full.

#include <string>
#include <vector>

namespace hf {

/// Where the banner sits: centred horizontally at the top or bottom edge of the screen.
enum class AdBannerPlacement { TopCenter, BottomCenter };

/// Banner size in points. The game only uses the standard 320 by 50.
struct AdBannerSize {
    int width = 320;
    int height = 50;
};

/// The consent status a network reports when the player answers the consent dialog.
enum class AdConsentStatus { Unknown, Denied, Consented };

inline const char* ToString(AdConsentStatus status) {
    switch (status) {
        case AdConsentStatus::Unknown: return "Unknown";
        case AdConsentStatus::Denied: return "Denied";
        case AdConsentStatus::Consented: return "Consented";
    }
    return "Unknown";
}

/// The optional targeting of a rewarded request. The game sends none of it; latitude and
/// longitude 99999 mean "no location".
struct RewardedRequestOptions {
    std::vector<std::string> mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    double latitude = 99999.0;
    double longitude = 99999.0;
    std::string customerId;
};

/// The notices of an ad network. Every handler has an empty default, so a listener overrides
/// only what it needs. Arguments are the network's own values and may be anything: a listener
/// must cope with unknown units and odd orders.
class AdSdkListener {
public:
    virtual ~AdSdkListener() = default;

    // Start-up and consent.
    virtual void OnSdkInitializedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnConsentStatusChangedEvent(AdConsentStatus /*oldStatus*/,
                                             AdConsentStatus /*newStatus*/,
                                             bool /*canCollectPersonalInfo*/) {}
    virtual void OnConsentDialogLoadedEvent() {}
    virtual void OnConsentDialogFailedEvent(const std::string& /*error*/) {}
    virtual void OnConsentDialogShownEvent() {}

    // Banner.
    virtual void OnAdLoadedEvent(const std::string& /*adUnitId*/, float /*height*/) {}
    virtual void OnAdFailedEvent(const std::string& /*adUnitId*/, const std::string& /*error*/) {}

    // Interstitial.
    virtual void OnInterstitialLoadedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialFailedEvent(const std::string& /*adUnitId*/,
                                           const std::string& /*error*/) {}
    virtual void OnInterstitialShownEvent(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialClickedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialDismissedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialExpiredEvent(const std::string& /*adUnitId*/) {}

    // Rewarded video.
    virtual void OnRewardedVideoLoadedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedVideoFailedEvent(const std::string& /*adUnitId*/,
                                            const std::string& /*error*/) {}
    virtual void OnRewardedVideoExpiredEvent(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedVideoShownEvent(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedVideoClickedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedVideoFailedToPlayEvent(const std::string& /*adUnitId*/,
                                                  const std::string& /*error*/) {}
    virtual void OnRewardedVideoReceivedRewardEvent(const std::string& /*adUnitId*/,
                                                    const std::string& /*label*/,
                                                    float /*amount*/) {}
    virtual void OnRewardedVideoClosedEvent(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedVideoLeavingApplicationEvent(const std::string& /*adUnitId*/) {}
};

/// The operations of an ad network. Every operation returns at once; outcomes come later as
/// notices to the listeners.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    /// Listeners are called in the order they were added. Removing one during a delivery is safe.
    virtual void AddListener(AdSdkListener* listener) = 0;
    virtual void RemoveListener(AdSdkListener* listener) = 0;

    /// Prepares the network's adapters for these units (once per format per process).
    virtual void LoadBannerAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) = 0;

    virtual void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    /// Whether a loaded, unexpired interstitial is held for the unit.
    virtual bool HasInterstitial(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void RequestRewardedVideo(const std::string& adUnitId,
                                      const RewardedRequestOptions& options) = 0;
    /// Whether a loaded, unexpired rewarded video is held for the unit.
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdBannerPlacement placement,
                              AdBannerSize size) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    virtual bool ShouldShowConsentDialog() const = 0;
    virtual void LoadConsentDialog() = 0;
    virtual void ShowConsentDialog() = 0;
};

/// A network that never fills and never sends a notice: adverts are simply absent.
class NullAdSdk final : public AdSdk {
public:
    void AddListener(AdSdkListener*) override {}
    void RemoveListener(AdSdkListener*) override {}
    void LoadBannerAdapters(const std::vector<std::string>&) override {}
    void LoadInterstitialAdapters(const std::vector<std::string>&) override {}
    void LoadRewardedAdapters(const std::vector<std::string>&) override {}
    void RequestInterstitial(const std::string&, const std::string&, const std::string&) override {}
    bool HasInterstitial(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void RequestRewardedVideo(const std::string&, const RewardedRequestOptions&) override {}
    bool HasRewardedVideo(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, AdBannerPlacement, AdBannerSize) override {}
    void DestroyBanner(const std::string&) override {}
    bool ShouldShowConsentDialog() const override { return false; }
    void LoadConsentDialog() override {}
    void ShowConsentDialog() override {}
};

/// Ad-unit identifiers are 32 lower-case hexadecimal digits and never appear in full in a log
/// line: the first four characters and an ellipsis ("3f2a..."). Shorter texts become "...".
inline std::string MaskAdUnit(const std::string& adUnitId) {
    return adUnitId.size() <= 4 ? std::string("...") : adUnitId.substr(0, 4) + "...";
}

}  // namespace hf
