/*
 * Plays the part of an advert SDK with timers and no network. Requests and shows only change state
 * and queue notices; listeners hear them when Pump delivers the queue, not inside the call that
 * caused them. Pump moves a private clock forward, completes start-up, runs the timers that are
 * due, then delivers. Interstitials, rewarded videos and the consent dialog share one screen, so
 * one must end before another can be shown, while the banner is tracked apart from it.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace hf {
namespace {

// Marks a timer that is not running: infinity is later than any finite time, so it does not come
// due.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Notices raised while notices are delivered are delivered in the same pump; a listener that
// keeps answering a notice with a new one must not hang the frame.
constexpr int kMaxNoticesPerPump = 1000;

}  // namespace

const char* ToString(SimulatedAdMode mode) {
    switch (mode) {
        case SimulatedAdMode::Fill: return "fill";
        case SimulatedAdMode::NoFill: return "nofill";
        case SimulatedAdMode::Fail: return "fail";
        case SimulatedAdMode::NoReward: return "noreward";
    }
    return "fill";
}

// Compares with ToString's own words, so the two agree by construction. The match is exact,
// capitals included. A new mode must be added to this list as well as to the switch.
std::optional<SimulatedAdMode> ParseSimulatedAdMode(std::string_view text) {
    for (auto mode : {SimulatedAdMode::Fill, SimulatedAdMode::NoFill, SimulatedAdMode::Fail,
                      SimulatedAdMode::NoReward}) {
        if (text == ToString(mode)) return mode;
    }
    return std::nullopt;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : settings_(settings) {}

// ---- Listeners ---------------------------------------------------------------------------------

void SimulatedAdNetwork::AddListener(AdSdkListener* listener) {
    if (listener == nullptr) return;
    // Adding a listener twice has no effect, so it hears each notice once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void SimulatedAdNetwork::RemoveListener(AdSdkListener* listener) {
    std::erase(listeners_, listener);
}

// Hands queued notices to the listeners in the order they were raised, including those raised on
// the way.
void SimulatedAdNetwork::Deliver() {
    int delivered = 0;
    // Index loop: listeners may request more, which appends to the queue.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (++delivered > kMaxNoticesPerPump) {
            Log::Error("simulated ads: more than ", kMaxNoticesPerPump,
                       " notices in one frame; the rest wait for the next frame");
            // Drops what was delivered and keeps the rest. At the limit `i` is 1000, so notices 0
            // to 999 go and the one at 1000 is first next time.
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        // A copy, so the running notice does not depend on the queue while a listener adds to it.
        const Notice notice = queue_[i];
        // Listeners may add or remove themselves during the call, which would upset a loop over
        // the live list. One added now hears from the next notice on.
        const std::vector<AdSdkListener*> snapshot = listeners_;
        for (AdSdkListener* listener : snapshot) {
            // A listener removed by an earlier one in this delivery is not called.
            if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
                continue;
            }
            notice(*listener);
        }
    }
    queue_.clear();
}

// ---- Time --------------------------------------------------------------------------------------

void SimulatedAdNetwork::Pump(double now) {
    // Only forward steps count, and each pump rebases: a clock set back costs no time and does
    // not freeze the adverts until it catches up again.
    if (lastWall_ && now > *lastWall_) now_ += now - *lastWall_;
    // Pumps at 100, 105, 50 and 52 advance the private clock by 0, 5, 0 and 2: the first has
    // nothing to compare with and the third goes backwards.
    lastWall_ = now;
    // Start-up finishes on the first pump after it was asked for, whatever the time. Its notice is
    // queued ahead of any that this pump's timers raise.
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        const std::string unit = initUnit_;
        Queue([unit](AdSdkListener& l) { l.OnSdkInitializedEvent(unit); });
    }
    // One long step can make several timers due, and a finished load can start an expiry that has
    // passed too, so this repeats until nothing is due.
    while (RunNextTimer()) {
    }
    Deliver();
}

// Runs the single earliest timer that is due and tells Pump whether there was one. The table is
// rebuilt on each call because the step just run may have started or stopped others. An
// interstitial on screen has no entry: it stays until Close.
bool SimulatedAdNetwork::RunNextTimer() {
    using Step = void (SimulatedAdNetwork::*)();
    struct Timer {
        double at;
        Step run;
    };
    const Timer timers[] = {
        {interstitial_.loading ? interstitial_.loadDoneAt : kNever,
         &SimulatedAdNetwork::FinishInterstitialLoad},
        {rewarded_.loading ? rewarded_.loadDoneAt : kNever,
         &SimulatedAdNetwork::FinishRewardedLoad},
        {bannerLoading_ ? bannerDoneAt_ : kNever, &SimulatedAdNetwork::FinishBannerLoad},
        {consentLoading_ ? consentDoneAt_ : kNever, &SimulatedAdNetwork::FinishConsentLoad},
        {showing_ == SimulatedAdScreen::Kind::RewardedVideo ? shownAt_ + settings_.rewardedSeconds
                                                            : kNever,
         &SimulatedAdNetwork::EndRewardedVideo},
        {interstitial_.held ? interstitial_.expiresAt : kNever,
         &SimulatedAdNetwork::ExpireInterstitial},
        {rewarded_.held ? rewarded_.expiresAt : kNever, &SimulatedAdNetwork::ExpireRewarded},
    };
    const Timer* next = nullptr;
    for (const Timer& t : timers) {
        // The strict comparison gives a tie to the entry listed first.
        if (t.at <= now_ && (next == nullptr || t.at < next->at)) next = &t;
    }
    // Each step clears the flag that made its timer due. A new step must do the same, or Pump
    // would loop on it forever.
    if (next == nullptr) return false;
    (this->*(next->run))();
    return true;
}

std::string SimulatedAdNetwork::LoadError() const {
    return settings_.mode == SimulatedAdMode::NoFill ? "No fill" : "Network error";
}

// ---- Start-up ----------------------------------------------------------------------------------

void SimulatedAdNetwork::BeginInitialization(const std::vector<std::string>& adUnitIds) {
    // The three adapter calls share one start-up. The first call wins, and the first of its ids is
    // the one reported; later calls are ignored.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    initUnit_ = adUnitIds.empty() ? std::string() : adUnitIds.front();
}

void SimulatedAdNetwork::LoadBannerAdapters(const std::vector<std::string>& adUnitIds) {
    BeginInitialization(adUnitIds);
}
void SimulatedAdNetwork::LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) {
    BeginInitialization(adUnitIds);
}
void SimulatedAdNetwork::LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) {
    BeginInitialization(adUnitIds);
}

// ---- Interstitial ------------------------------------------------------------------------------

void SimulatedAdNetwork::RequestInterstitial(const std::string& adUnitId, const std::string&,
                                             const std::string&) {
    // The refusal is queued like any other result, so the caller is not called back from inside
    // its own request.
    if (!initialized_) {
        Queue([adUnitId](AdSdkListener& l) {
            l.OnInterstitialFailedEvent(adUnitId, "Not initialized");
        });
        return;
    }
    // A second request during a load is dropped without a notice, even for another unit.
    if (interstitial_.loading) return;  // one outstanding request per format
    interstitial_.unit = adUnitId;
    interstitial_.loading = true;
    interstitial_.loadDoneAt = now_ + settings_.loadSeconds;
}

void SimulatedAdNetwork::FinishInterstitialLoad() {
    interstitial_.loading = false;
    // Copied because the notice runs later, when the member may already name another unit.
    const std::string unit = interstitial_.unit;
    if (!Fills()) {
        Queue([unit, e = LoadError()](AdSdkListener& l) { l.OnInterstitialFailedEvent(unit, e); });
        return;
    }
    interstitial_.held = true;
    // Counted from the moment the load was due, not from this pump, so a late pump does not
    // lengthen the advert's life. With a load due at 3 and an expiry of 10 seconds, a pump that
    // reaches 20 queues both the loaded and the expired notice.
    interstitial_.expiresAt = interstitial_.loadDoneAt + settings_.expirySeconds;
    Queue([unit](AdSdkListener& l) { l.OnInterstitialLoadedEvent(unit); });
}

void SimulatedAdNetwork::ExpireInterstitial() {
    interstitial_.held = false;
    const std::string unit = interstitial_.unit;
    Queue([unit](AdSdkListener& l) { l.OnInterstitialExpiredEvent(unit); });
}

// The advert counts only for the unit of the latest accepted request.
bool SimulatedAdNetwork::HasInterstitial(const std::string& adUnitId) const {
    return interstitial_.held && interstitial_.unit == adUnitId;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    // A refused show is only logged here, whereas ShowRewardedVideo answers its listeners with a
    // failure.
    if (showing_ != SimulatedAdScreen::Kind::None || !HasInterstitial(adUnitId)) {
        Log::Warning("simulated ads: no interstitial to show for ", MaskAdUnit(adUnitId));
        return;
    }
    // Showing uses the advert up and also stops its expiry timer. The next show needs a new
    // request.
    interstitial_.held = false;
    showing_ = SimulatedAdScreen::Kind::Interstitial;
    showingUnit_ = adUnitId;
    shownAt_ = now_;
    Queue([adUnitId](AdSdkListener& l) { l.OnInterstitialShownEvent(adUnitId); });
}

// ---- Rewarded video ----------------------------------------------------------------------------

void SimulatedAdNetwork::RequestRewardedVideo(const std::string& adUnitId,
                                              const RewardedRequestOptions&) {
    if (!initialized_) {
        Queue([adUnitId](AdSdkListener& l) {
            l.OnRewardedVideoFailedEvent(adUnitId, "Not initialized");
        });
        return;
    }
    if (rewarded_.loading) return;
    rewarded_.unit = adUnitId;
    rewarded_.loading = true;
    rewarded_.loadDoneAt = now_ + settings_.loadSeconds;
}

void SimulatedAdNetwork::FinishRewardedLoad() {
    rewarded_.loading = false;
    const std::string unit = rewarded_.unit;
    if (!Fills()) {
        Queue([unit, e = LoadError()](AdSdkListener& l) { l.OnRewardedVideoFailedEvent(unit, e); });
        return;
    }
    rewarded_.held = true;
    rewarded_.expiresAt = rewarded_.loadDoneAt + settings_.expirySeconds;
    Queue([unit](AdSdkListener& l) { l.OnRewardedVideoLoadedEvent(unit); });
}

void SimulatedAdNetwork::ExpireRewarded() {
    rewarded_.held = false;
    const std::string unit = rewarded_.unit;
    Queue([unit](AdSdkListener& l) { l.OnRewardedVideoExpiredEvent(unit); });
}

bool SimulatedAdNetwork::HasRewardedVideo(const std::string& adUnitId) const {
    return rewarded_.held && rewarded_.unit == adUnitId;
}

void SimulatedAdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::string&) {
    // Covers a busy screen as well as an absent video; listeners get the same message for both.
    if (showing_ != SimulatedAdScreen::Kind::None || !HasRewardedVideo(adUnitId)) {
        Queue([adUnitId](AdSdkListener& l) {
            l.OnRewardedVideoFailedToPlayEvent(adUnitId, "No video ready");
        });
        return;
    }
    rewarded_.held = false;
    // A one-time switch: it clears itself, and the video is used up even though it did not play.
    if (failNextRewardedShow_) {
        failNextRewardedShow_ = false;
        Queue([adUnitId](AdSdkListener& l) {
            l.OnRewardedVideoFailedToPlayEvent(adUnitId, "Playback error");
        });
        return;
    }
    showing_ = SimulatedAdScreen::Kind::RewardedVideo;
    showingUnit_ = adUnitId;
    shownAt_ = now_;
    Queue([adUnitId](AdSdkListener& l) { l.OnRewardedVideoShownEvent(adUnitId); });
}

// Runs when the video has played to its end. The reward is queued before the close, so listeners
// know of it when they hear that the video has closed; in NoReward mode only the close is sent.
void SimulatedAdNetwork::EndRewardedVideo() {
    const std::string unit = showingUnit_;
    showing_ = SimulatedAdScreen::Kind::None;
    if (settings_.mode != SimulatedAdMode::NoReward) {
        Queue([unit](AdSdkListener& l) {
            l.OnRewardedVideoReceivedRewardEvent(unit, "Reward", 1.0f);
        });
    }
    Queue([unit](AdSdkListener& l) { l.OnRewardedVideoClosedEvent(unit); });
}

// ---- Banner ------------------------------------------------------------------------------------

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdBannerPlacement placement,
                                      AdBannerSize size) {
    // There is one banner. Creating another hides the current one and restarts the load timer, so
    // a load still under way ends without a notice of its own.
    bannerUnit_ = adUnitId;
    banner_.visible = false;
    banner_.placement = placement;
    banner_.size = size;
    bannerLoading_ = true;
    bannerDoneAt_ = now_ + settings_.loadSeconds;
}

void SimulatedAdNetwork::FinishBannerLoad() {
    bannerLoading_ = false;
    const std::string unit = bannerUnit_;
    if (!Fills()) {
        Queue([unit, e = LoadError()](AdSdkListener& l) { l.OnAdFailedEvent(unit, e); });
        return;
    }
    banner_.visible = true;
    // Taken now, so the notice reports this banner's height even if another is created before
    // delivery.
    const auto height = static_cast<float>(banner_.size.height);
    Queue([unit, height](AdSdkListener& l) { l.OnAdLoadedEvent(unit, height); });
}

void SimulatedAdNetwork::DestroyBanner(const std::string& adUnitId) {
    // An id other than the current banner's is ignored. For the right one, clearing the loading
    // flag also cancels a pending load, and no notice is sent.
    if (adUnitId != bannerUnit_) return;
    bannerLoading_ = false;
    banner_.visible = false;
}

// ---- Consent -----------------------------------------------------------------------------------

bool SimulatedAdNetwork::ShouldShowConsentDialog() const {
    return settings_.consentRequired && !consentAnswered_;
}

void SimulatedAdNetwork::LoadConsentDialog() {
    // Asking again while the dialog is loading or ready does nothing and sends no second notice.
    // Once shown it is used up and can be loaded again.
    if (consentLoading_ || consentLoaded_) return;
    consentLoading_ = true;
    consentDoneAt_ = now_ + settings_.loadSeconds;
}

void SimulatedAdNetwork::FinishConsentLoad() {
    consentLoading_ = false;
    // Only Fail stops the dialog; in NoFill mode it still loads.
    if (settings_.mode == SimulatedAdMode::Fail) {
        Queue([](AdSdkListener& l) { l.OnConsentDialogFailedEvent("Network error"); });
        return;
    }
    consentLoaded_ = true;
    Queue([](AdSdkListener& l) { l.OnConsentDialogLoadedEvent(); });
}

void SimulatedAdNetwork::ShowConsentDialog() {
    if (!consentLoaded_ || showing_ != SimulatedAdScreen::Kind::None) {
        Log::Warning("simulated ads: no consent dialog to show");
        return;
    }
    consentLoaded_ = false;
    showing_ = SimulatedAdScreen::Kind::ConsentDialog;
    shownAt_ = now_;
    Queue([](AdSdkListener& l) { l.OnConsentDialogShownEvent(); });
}

// ---- Screen ------------------------------------------------------------------------------------

SimulatedAdScreen SimulatedAdNetwork::screen() const {
    SimulatedAdScreen s;
    s.kind = showing_;
    // Measured on the private clock, so the countdown moves only when Pump does.
    const double elapsed = now_ - shownAt_;
    switch (showing_) {
        case SimulatedAdScreen::Kind::None: break;
        case SimulatedAdScreen::Kind::Interstitial:
            // With a length of 5 seconds and 2 elapsed, 3 are left and closing is refused; from 5
            // on, none are left and it is allowed.
            s.secondsLeft = std::max(0.0, settings_.interstitialSeconds - elapsed);
            s.canClose = elapsed >= settings_.interstitialSeconds;
            break;
        case SimulatedAdScreen::Kind::RewardedVideo:
            s.secondsLeft = std::max(0.0, settings_.rewardedSeconds - elapsed);
            // A video can be closed at any time, at the cost of the reward.
            s.canClose = true;
            break;
        case SimulatedAdScreen::Kind::ConsentDialog: s.canClose = true; break;
    }
    return s;
}

bool SimulatedAdNetwork::Close() {
    const SimulatedAdScreen s = screen();
    // An interstitial still counting down stays on screen, and no notice is sent.
    if (!s.canClose) return false;
    const std::string unit = showingUnit_;
    switch (showing_) {
        case SimulatedAdScreen::Kind::None: return false;
        case SimulatedAdScreen::Kind::Interstitial:
            Queue([unit](AdSdkListener& l) { l.OnInterstitialDismissedEvent(unit); });
            break;
        case SimulatedAdScreen::Kind::RewardedVideo:
            // Closed before its end: the player gave up the reward.
            Queue([unit](AdSdkListener& l) { l.OnRewardedVideoClosedEvent(unit); });
            break;
        case SimulatedAdScreen::Kind::ConsentDialog:
            // Closing the dialog counts as consent, and from here on ShouldShowConsentDialog
            // returns false.
            consentAnswered_ = true;
            Queue([](AdSdkListener& l) {
                l.OnConsentStatusChangedEvent(AdConsentStatus::Unknown, AdConsentStatus::Consented,
                                              true);
            });
            break;
    }
    // Frees the screen for the next show. For a video it also stops the end timer, so
    // EndRewardedVideo cannot follow with a reward or a second close notice.
    showing_ = SimulatedAdScreen::Kind::None;
    return true;
}

}  // namespace hf
