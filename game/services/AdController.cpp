/*
 * Runs the banner, interstitial and rewarded adverts over an ad network's SDK and paces the
 * interstitials. Awake sets the pacing baseline, reads the build configuration and subscribes to
 * the network; Start then loads the adapters. Loading of adverts begins once the network reports
 * itself initialised, after the consent dialog where one is needed. A request raises a loading
 * flag that the loaded or failed notice lowers, and closing a full-screen advert requests the
 * next. The pacing times and the start lock are shared by the whole process, so they outlive a
 * single controller.
 */
#include "game/services/AdController.h"

#include <chrono>
#include <cstdio>

#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"

namespace hf::game {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The date-time text of the pacing log lines, "2026-01-05 12:00:00.250" (UTC).
std::string DateTimeText(double seconds) {
    // A cast truncates towards zero, so a negative time is first moved down by one: -0.25 becomes
    // whole -1 with 750 ms left over.
    const auto whole = static_cast<long long>(seconds >= 0 ? seconds : seconds - 1);
    const int millis = static_cast<int>((seconds - static_cast<double>(whole)) * 1000.0);
    long long days = whole / 86400;
    long long rest = whole % 86400;
    // Division truncates towards zero too, so a time before 1970 leaves a negative rest. For whole
    // = -1, days 0 and rest -1 become days -1 and rest 86399, which is 23:59:59 of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const long long z = days + 719468;
    // Eras are blocks of 400 years, 146097 days each, counted from 1 March of year 0. Subtracting
    // 146096 from a negative z makes the division round down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Years start in March here, which puts the leap day last and keeps it out of the month
    // arithmetic. For 2026-01-05, days is 20458 and z is 739926, so era is 5, doe 9441, yoe 25 and
    // doy 310.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from 0 for March to 11 for February, and 153 is the length of five months in a
    // row from March. With doy 310, mp is 10 and day is 310 - 306 + 1 = 5.
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year: 25 +
    // 5 * 400 + 1 = 2026.
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld.%03d", year, month,
                  day, rest / 3600, rest / 60 % 60, rest % 60, millis);
    return text;
}

NullAdSdk& NullSdk() {
    static NullAdSdk sdk;
    return sdk;
}

}  // namespace

// ---- Process-wide state ------------------------------------------------------------------------

void AdController::ResetStatics() {
    // Forgets the baseline and the start lock together, so the next Awake takes a fresh time and
    // the next Start loads the adapters again.
    lastTime_ = 0.0;
    currentTime_ = 0.0;
    isTimeInitialized_ = false;
    startLock_ = false;
}

// Looked up on each call, so a service installed later is picked up. With none installed the null
// SDK answers, and callers need no null check.
AdSdk& AdController::Sdk() const {
    AdSdk* sdk = services().ads;
    return sdk != nullptr ? *sdk : NullSdk();
}

// Seconds since 1970, as DateTimeText expects. The controller's own wallClock wins, then the clock
// service, then the system clock, so a test can drive the pacing by setting wallClock.
double AdController::Now() const {
    if (wallClock) return wallClock();
    if (const WallClock* clock = services().clock) return clock->UniversalSeconds();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// ---- Hooks -------------------------------------------------------------------------------------

void AdController::Awake() {
    // Test fixtures reset every single instance; the pacing state resets with them.
    static const bool registered = [] {
        // The static initialiser runs once per process, so later copies of the controller do not
        // register the reset again.
        SingleInstances::Register(&AdController::ResetStatics);
        return true;
    }();
    (void)registered;

    // Only the first Awake sets the baseline. The first interstitial therefore waits out the full
    // interval as well, and a later copy cannot restart the wait.
    if (!isTimeInitialized_) {
        lastTime_ = Now();
        isTimeInitialized_ = true;
    }
    // MakeInstance: a later copy (the loader scene loaded again) stays but does not take over.
    ClaimIfFree(this);
    world().DontDestroyOnLoad(gameObject());

    const BuildConfig& config = BuildConfig::Active();
    // A negative configured value leaves the interval already in the field; zero is accepted as a
    // real setting.
    if (config.interstitialTime >= 0) interstitialTime = config.interstitialTime;
    adsEnabled_ = config.adsEnabled;
    // The unit identifiers are copied only when adverts are on. The loading and banner calls test
    // adsEnabled_ before they use them.
    if (adsEnabled_) {
        bannerAdUnit_ = config.bannerAdUnit;
        interstitialAdUnit_ = config.interstitialAdUnit;
        rewardedVideoAdUnit_ = config.rewardedVideoAdUnit;
    } else {
        Log::Warning("AdController: no valid ad-unit identifiers configured; adverts are off");
    }
    SubscribeEvents();
}

void AdController::SubscribeEvents() {
    Log::Info("AdController: subscribing to the ad network's events");
    // A listener interface binds all 22 notices at once, in their declared order.
    subscribedTo_ = &Sdk();
    // The SDK is remembered because Sdk() could return another object by the time OnDestroy runs,
    // and the listener has to leave the one it joined.
    subscribedTo_->AddListener(this);
}

void AdController::Start() {
    // The lock is process-wide, so a second copy does not load the adapters again. With adverts
    // off the lock stays open.
    if (startLock_ || !adsEnabled_) return;
    startLock_ = true;
    AdSdk& sdk = Sdk();
    sdk.LoadBannerAdapters({bannerAdUnit_});
    sdk.LoadInterstitialAdapters({interstitialAdUnit_});
    sdk.LoadRewardedAdapters({rewardedVideoAdUnit_});
}

void AdController::OnDestroy() {
    // The network must never call into a destroyed controller.
    if (subscribedTo_ != nullptr) subscribedTo_->RemoveListener(this);
    subscribedTo_ = nullptr;
    Release(this);
}

// ---- Loading -----------------------------------------------------------------------------------

void AdController::InitAds() {
    // Can run more than once, for instance when the consent status changes again. The loading
    // flags drop a request that is still in flight.
    RequestInterstitialVideo();
    RequestRewardedVideo();
    Log::Info("InitAds: ad loading started");
}

void AdController::RequestInterstitialVideo() {
    if (adsEnabled_ && !_isInterstitialLoading) {
        // Raised before the call: if the network answered from inside it, the notice would lower
        // the flag first, and raising it afterwards would block later requests.
        _isInterstitialLoading = true;
        Sdk().RequestInterstitial(interstitialAdUnit_, "", "");
    }
    Log::Warning("Interstitial Video Request");
}

void AdController::RequestRewardedVideo() {
    if (adsEnabled_ && !_isRewardedLoading) {
        // Same order as for the interstitial, so an immediate answer from the network cannot leave
        // the flag stuck.
        _isRewardedLoading = true;
        Sdk().RequestRewardedVideo(rewardedVideoAdUnit_, RewardedRequestOptions{});
    }
    Log::Warning("Rewarded Video Request");
}

// ---- Showing -----------------------------------------------------------------------------------

bool AdController::ShowInterstitialVideo() {
    // An expired advert leaves the flag set (a new load is under way); asking the network as
    // well keeps a caller from waiting for the dismissal of an advert that never shows.
    if (interstitialIsReady && !Sdk().HasInterstitial(interstitialAdUnit_)) {
        // Lowering the flag sends this call down the request path below.
        interstitialIsReady = false;
    }
    if (!interstitialIsReady) {
        // False tells the caller that no advert is on its way, so it must not wait for the closed
        // event.
        RequestInterstitialVideo();
        return false;
    }
    currentTime_ = Now();
    const double difference = currentTime_ - lastTime_;
    Log::Info("ShowInterstitialVideo");
    Log::Warning("currentTime : ", DateTimeText(currentTime_));
    Log::Warning("lastTime : ", DateTimeText(lastTime_));
    Log::Warning("Difference between currentTime & lastTime : ", difference);
    // The interval must be exceeded, not just reached: with 30, a difference of 30.0 is refused
    // and 30.5 passes. A refusal keeps the advert ready for a later call.
    if (!(difference > static_cast<double>(interstitialTime))) return false;

    Log::Info("30 second passed");
    // All three flags change before the network is called, so a dismissal arriving during the call
    // finds interstitialOnScreen_ set and its follow-up request is not blocked.
    interstitialIsReady = false;
    _isInterstitialLoading = false;
    interstitialOnScreen_ = true;
    Sdk().ShowInterstitial(interstitialAdUnit_);
    Log::Warning("Interstitial Video Showing");
    // The next interval counts from the moment of showing; the dismissal does not move it.
    lastTime_ = Now();
    return true;
}

bool AdController::RewardedIsReady() const {
    // Asks the network instead of trusting isRewardedReady, so an expired video is noticed here
    // although its expiry notice only writes a log line.
    return adsEnabled_ && Sdk().HasRewardedVideo(rewardedVideoAdUnit_);
}

bool AdController::ShowRewardedVideo() {
    if (!RewardedIsReady()) {
        Log::Warning("Rewarded Video is not exists. Requesting new one.");
        RequestRewardedVideo();
        return false;
    }
    isRewardedReady = false;
    _isRewardedLoading = false;
    // Opens the way for one reward. It comes before the show call so that a reward reported during
    // that call is still paid.
    videoPaid_ = false;
    Sdk().ShowRewardedVideo(rewardedVideoAdUnit_, "");
    Log::Warning("Rewarded Video Showing");
    return true;
}

// ---- Banner ------------------------------------------------------------------------------------

void AdController::LoadBanner(BannerPosition position) {
    if (!adsEnabled_) return;
    const AdBannerPlacement placement = position == BannerPosition::TOP
                                            ? AdBannerPlacement::TopCenter
                                            : AdBannerPlacement::BottomCenter;
    // Creating the banner announces nothing yet; the shown notice is raised when the network
    // reports the banner loaded.
    Sdk().CreateBanner(bannerAdUnit_, placement, AdBannerSize{320, 50});
}

void AdController::DestroyBanner() {
    if (adsEnabled_) Sdk().DestroyBanner(bannerAdUnit_);
    // Raised even with adverts off, so listeners are told that no banner is showing in either
    // case.
    RaiseBannerShow(false);
}

void AdController::RaiseBannerShow(bool shown) {
    // Without a GameManager instance the notice is dropped, not kept for later.
    if (GameManager* manager = GameManager::instance) manager->OnBannerShow.Raise(shown);
}

bool AdController::IsOwnUnit(const std::string& adUnitId, const std::string& expected,
                             const char* notice) const {
    // The notice handlers that change state call this first, so news about another unit cannot
    // alter this controller's flags. The identifier is masked before it reaches the log.
    if (adUnitId == expected) return true;
    Log::Warning("AdController: ", notice, " for another ad unit (", MaskAdUnit(adUnitId),
                 "); ignored");
    return false;
}

// ---- Start-up and consent notices --------------------------------------------------------------

void AdController::OnSdkInitializedEvent(const std::string& adUnitId) {
    Log::Info("OnSdkInitializedEvent: ", MaskAdUnit(adUnitId));
    const bool askConsent = Sdk().ShouldShowConsentDialog();
    Log::Info("OnSdkInitializedEvent: consent dialog needed ", TrueFalse(askConsent));
    // When consent is needed, loading waits: the loaded dialog is shown, and the status change
    // that follows calls InitAds.
    if (askConsent) {
        Sdk().LoadConsentDialog();
    } else {
        InitAds();
    }
}

void AdController::OnConsentStatusChangedEvent(AdConsentStatus oldStatus, AdConsentStatus newStatus,
                                               bool canCollectPersonalInfo) {
    Log::Info("OnConsetStatusChangedEvent: old=", ToString(oldStatus), " new=", ToString(newStatus),
              " personalInfoOk=", TrueFalse(canCollectPersonalInfo));
    // Loading starts whichever status comes back; the status itself is only logged here.
    InitAds();
}

void AdController::OnConsentDialogLoadedEvent() {
    Log::Info("OnConsentDialogLoadedEvent: dialog loaded");
    // Without showing it the player could never answer, and adverts would never load.
    Sdk().ShowConsentDialog();
}

void AdController::OnConsentDialogFailedEvent(const std::string& error) {
    Log::Info("OnConsentDialogFailedEvent: ", error);
    // No answer can come from a dialog that failed to load, so the start-up goes on to loading
    // without one.
    InitAds();
}

void AdController::OnConsentDialogShownEvent() {
    Log::Info("OnConsentDialogShownEvent: dialog shown");
}

// ---- Banner notices ----------------------------------------------------------------------------

void AdController::OnAdLoadedEvent(const std::string& adUnitId, float /*height*/) {
    if (!IsOwnUnit(adUnitId, bannerAdUnit_, "banner loaded")) return;
    RaiseBannerShow(true);
}

void AdController::OnAdFailedEvent(const std::string& adUnitId, const std::string& /*error*/) {
    if (!IsOwnUnit(adUnitId, bannerAdUnit_, "banner failed")) return;
    RaiseBannerShow(false);
}

// ---- Interstitial notices ----------------------------------------------------------------------

void AdController::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    Log::Info("OnInterstitialLoadedEvent: ", MaskAdUnit(adUnitId));
    if (!IsOwnUnit(adUnitId, interstitialAdUnit_, "interstitial loaded")) return;
    interstitialIsReady = true;
    _isInterstitialLoading = false;
}

void AdController::OnInterstitialFailedEvent(const std::string& adUnitId,
                                             const std::string& /*error*/) {
    if (!IsOwnUnit(adUnitId, interstitialAdUnit_, "interstitial failed")) return;
    // There is no immediate retry. Lowering the flag lets the next ShowInterstitialVideo or
    // InitAds send a new request.
    _isInterstitialLoading = false;
}

void AdController::OnInterstitialShownEvent(const std::string& adUnitId) {
    Log::Info("OnInterstitialShownEvent: ", MaskAdUnit(adUnitId));
}

void AdController::OnInterstitialClickedEvent(const std::string& adUnitId) {
    Log::Info("OnInterstitialClickedEvent: ", MaskAdUnit(adUnitId));
}

void AdController::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    Log::Info("OnInterstitialDismissedEvent: ", MaskAdUnit(adUnitId));
    if (!IsOwnUnit(adUnitId, interstitialAdUnit_, "interstitial dismissed")) return;
    // The closed callback resumes a held level change; a second dismissal would resume it twice.
    if (!interstitialOnScreen_) {
        Log::Warning("AdController: interstitial dismissed while none was showing; ignored");
        return;
    }
    // Lowered before the event is raised, so a repeated dismissal set off by a listener is already
    // ignored.
    interstitialOnScreen_ = false;
    onInterstitialAdClosedEvent.Raise();
    RequestInterstitialVideo();
}

void AdController::OnInterstitialExpiredEvent(const std::string& adUnitId) {
    Log::Info("OnInterstitialExpiredEvent: ", MaskAdUnit(adUnitId));
    if (!IsOwnUnit(adUnitId, interstitialAdUnit_, "interstitial expired")) return;
    RequestInterstitialVideo();
}

// ---- Rewarded notices --------------------------------------------------------------------------

void AdController::OnRewardedVideoLoadedEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoLoadedEvent: ", MaskAdUnit(adUnitId));
    if (!IsOwnUnit(adUnitId, rewardedVideoAdUnit_, "rewarded video loaded")) return;
    isRewardedReady = true;
    _isRewardedLoading = false;
    Log::Info("OnRewardedVideoLoadedEvent:  isRewardedReady ", TrueFalse(isRewardedReady));
}

void AdController::OnRewardedVideoFailedEvent(const std::string& adUnitId,
                                              const std::string& /*error*/) {
    if (!IsOwnUnit(adUnitId, rewardedVideoAdUnit_, "rewarded video failed")) return;
    // As with the interstitial, a failure only frees the flag, and the next ShowRewardedVideo asks
    // again.
    _isRewardedLoading = false;
}

void AdController::OnRewardedVideoExpiredEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoExpiredEvent: ", MaskAdUnit(adUnitId));
}

void AdController::OnRewardedVideoShownEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoShownEvent: ", MaskAdUnit(adUnitId));
}

void AdController::OnRewardedVideoClickedEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoClickedEvent: ", MaskAdUnit(adUnitId));
}

void AdController::OnRewardedVideoFailedToPlayEvent(const std::string& /*adUnitId*/,
                                                    const std::string& /*error*/) {}

void AdController::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId,
                                                      const std::string& label, float amount) {
    Log::Info("OnRewardedVideoReceivedRewardEvent for ad unit id ", MaskAdUnit(adUnitId),
              " currency:", label, " amount:", amount);
    if (!IsOwnUnit(adUnitId, rewardedVideoAdUnit_, "reward")) return;
    // One video pays once, whatever the network sends: a repeated reward, or one with no video
    // shown, would pay the player twice.
    if (videoPaid_) {
        Log::Warning("AdController: reward without an unpaid rewarded video; ignored");
        return;
    }
    // Marked as paid before the callback runs, so a second reward notice arriving from inside a
    // listener is turned away.
    videoPaid_ = true;
    giveReward = true;
    rewardedAdResultCallback.Raise(RewardedAdResult::Finished);
    // A rewarded video also restarts the interstitial interval, here and again on closing. With an
    // interval of 30, a reward at 100 and a close at 105 hold interstitials back until after 135.
    lastTime_ = Now();
}

void AdController::OnRewardedVideoClosedEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoClosedEvent: ", MaskAdUnit(adUnitId));
    if (!IsOwnUnit(adUnitId, rewardedVideoAdUnit_, "rewarded video closed")) return;
    // Closing pays nothing by itself; the reward comes only from the reward notice. The loading
    // flag was lowered when the video was shown, so this request can go out.
    RequestRewardedVideo();
    lastTime_ = Now();
}

void AdController::OnRewardedVideoLeavingApplicationEvent(const std::string& adUnitId) {
    Log::Info("OnRewardedVideoLeavingApplicationEvent: ", MaskAdUnit(adUnitId));
}

}  // namespace hf::game
