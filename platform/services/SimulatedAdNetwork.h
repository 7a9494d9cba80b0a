#pragma once
// The shipped ad network: no servers, but real timing and real failure modes. Loads take a while
// and may not fill or may fail; loaded adverts expire; an interstitial can be closed only after
// its length; a rewarded video plays its length, pays and closes, or is closed early without a
// reward, or fails to play; a consent dialog can be required; the banner is 320 by 50 at the top
// or bottom centre.
//
// The front end pumps it once per frame with the wall clock, between frames: Pump(now) advances
// its timers and delivers every queued notice, in the order a real network sends them. The
// renderer draws screen() and banner(); whoever plays (a finger, a bot) calls Close().

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdSdk.h"

namespace hf {

/// fill: every load fills. nofill: every load reports no fill. fail: every load fails with a
/// network error. noreward: loads fill, but rewarded videos end without paying.
enum class SimulatedAdMode { Fill, NoFill, Fail, NoReward };

const char* ToString(SimulatedAdMode mode);
/// Accepts "fill", "nofill", "fail" and "noreward".
std::optional<SimulatedAdMode> ParseSimulatedAdMode(std::string_view text);

struct SimulatedAdSettings {
    SimulatedAdMode mode = SimulatedAdMode::Fill;
    /// Wall seconds from a request to its loaded or failed notice (also the banner and dialog).
    double loadSeconds = 1.0;
    /// Wall seconds an interstitial shows before it may be closed.
    double interstitialSeconds = 5.0;
    /// Wall seconds a rewarded video plays before it pays and closes.
    double rewardedSeconds = 15.0;
    /// Wall seconds a loaded advert stays showable; then it expires.
    double expirySeconds = 3600.0;
    /// The network asks for the consent dialog before adverts load.
    bool consentRequired = false;

    /// The advert length of both formats (`--ad-seconds S`).
    void SetAdSeconds(double seconds) { interstitialSeconds = rewardedSeconds = seconds; }
};

/// What covers the screen, for the renderer and for bots.
struct SimulatedAdScreen {
    enum class Kind { None, Interstitial, RewardedVideo, ConsentDialog };
    Kind kind = Kind::None;
    /// Interstitial: seconds until it may close. Rewarded: seconds of video left.
    double secondsLeft = 0.0;
    bool canClose = false;
};

struct SimulatedBanner {
    bool visible = false;
    AdBannerPlacement placement = AdBannerPlacement::BottomCenter;
    AdBannerSize size;
};

class SimulatedAdNetwork final : public AdSdk {
public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});

    /// Advances to wall time `now` (UTC seconds) and delivers every queued notice. A clock set
    /// back advances nothing on that pump; timing goes on from the new reading.
    void Pump(double now);
    /// Closes what is on screen if it may close now: an interstitial after its length; a rewarded
    /// video at any time (before its end: no reward); the consent dialog (the player consents).
    /// Returns whether something closed.
    bool Close();
    /// The next rewarded video shown fails to play.
    void FailNextRewardedShow() { failNextRewardedShow_ = true; }

    SimulatedAdScreen screen() const;
    const SimulatedBanner& banner() const { return banner_; }
    const SimulatedAdSettings& settings() const { return settings_; }
    void SetSettings(const SimulatedAdSettings& settings) { settings_ = settings; }
    bool initialized() const { return initialized_; }

    // AdSdk
    void AddListener(AdSdkListener* listener) override;
    void RemoveListener(AdSdkListener* listener) override;
    void LoadBannerAdapters(const std::vector<std::string>& adUnitIds) override;
    void LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) override;
    void LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) override;
    void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
    bool HasInterstitial(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId,
                              const RewardedRequestOptions& options) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;
    void CreateBanner(const std::string& adUnitId, AdBannerPlacement placement,
                      AdBannerSize size) override;
    void DestroyBanner(const std::string& adUnitId) override;
    bool ShouldShowConsentDialog() const override;
    void LoadConsentDialog() override;
    void ShowConsentDialog() override;

private:
    using Notice = std::function<void(AdSdkListener&)>;

    // One format's load cycle for its unit.
    struct Slot {
        std::string unit;
        bool loading = false;
        double loadDoneAt = 0.0;
        bool held = false;
        double expiresAt = 0.0;
    };

    void Queue(Notice notice) { queue_.push_back(std::move(notice)); }
    void BeginInitialization(const std::vector<std::string>& adUnitIds);
    /// Runs the earliest timer due at or before `now_`; false when none is due.
    bool RunNextTimer();
    void FinishInterstitialLoad();
    void FinishRewardedLoad();
    void FinishBannerLoad();
    void FinishConsentLoad();
    void EndRewardedVideo();
    void ExpireInterstitial();
    void ExpireRewarded();
    void Deliver();
    bool Fills() const {
        return settings_.mode == SimulatedAdMode::Fill ||
               settings_.mode == SimulatedAdMode::NoReward;
    }
    std::string LoadError() const;

    SimulatedAdSettings settings_;
    std::vector<AdSdkListener*> listeners_;
    std::vector<Notice> queue_;

    // Internal time: wall seconds, only moving forward.
    double now_ = 0.0;
    std::optional<double> lastWall_;

    bool initializing_ = false;
    bool initialized_ = false;
    std::string initUnit_;

    Slot interstitial_;
    Slot rewarded_;

    std::string bannerUnit_;
    bool bannerLoading_ = false;
    double bannerDoneAt_ = 0.0;
    SimulatedBanner banner_;

    bool consentLoading_ = false;
    double consentDoneAt_ = 0.0;
    bool consentLoaded_ = false;
    bool consentAnswered_ = false;

    SimulatedAdScreen::Kind showing_ = SimulatedAdScreen::Kind::None;
    std::string showingUnit_;
    double shownAt_ = 0.0;
    bool failNextRewardedShow_ = false;
};

}  // namespace hf
