/*
 * Drives an ad through its states: LoadAd moves it to Loading and a scheduled job to Loaded or
 * Empty, Play to Showing, CloseAd to Used. Deferred callbacks hold weak pointers and check the
 * state again when they run, so an ad released or destroyed meanwhile is left alone. For those
 * pointers to work, ads and banners must be owned by a shared_ptr. Subscribers are called through
 * detail::Report or from a scheduled job.
 */
#include "engine/ads/FullScreenAd.h"

#include <cmath>

#include "engine/ads/MobileAds.h"

namespace eng::ads {

namespace {
AdError LoadFailure() { return {3, "No fill: the simulated network had no ad for this request"}; }
}  // namespace

FullScreenAd::~FullScreenAd() { overlay_.Close(); }

void FullScreenAd::LoadAd(const AdRequest& request) {
    // Loading again from Loading or Loaded is allowed: it supersedes the pending load or gives up
    // the ad already held.
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    detail::NoteRequest(request);
    state_ = State::Loading;
    // Identifies this load. If a second LoadAd raises the counter from 1 to 2, the job holding 1
    // returns without reporting, and only the second one counts.
    const int generation = ++loadGeneration_;
    // Drawn now rather than on completion, so the order of LoadAd calls decides which ones fail.
    const bool fails = detail::NextLoadFails();
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    detail::Schedule(MobileAds::Settings().loadSeconds, [self, generation, fails] {
        auto ad = self.lock();
        if (!ad || ad->state_ != State::Loading || ad->loadGeneration_ != generation) return;
        if (fails) {
            ad->state_ = State::Empty;
            ad->Fire(ad->OnAdFailedToLoad, LoadFailure());
        } else {
            ad->state_ = State::Loaded;
            ad->Fire(ad->OnAdLoaded);
        }
    });
}

void FullScreenAd::Destroy() {
    overlay_.Close();
    // Final: LoadAd returns early in this state and Play accepts only Loaded. OnAdClosed is not
    // fired.
    state_ = State::Destroyed;
    ++loadGeneration_;
}

bool FullScreenAd::Play(const std::string& title, float seconds) {
    if (state_ != State::Loaded) return false;
    state_ = State::Showing;
    left_ = seconds;
    watched_ = false;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    overlay_.Open(title, [self] {
        if (auto ad = self.lock()) ad->CloseAd();
    });
    // Rounded up so the text does not reach 0 while time remains: 4.2 seconds left shows 5.
    overlay_.SetMessage(CountdownText(static_cast<int>(std::ceil(left_))));
    detail::Report([this] { Fire(OnAdOpening); });
    detail::AddFrameListener([self](float dt) {
        auto ad = self.lock();
        if (!ad || ad->state_ != State::Showing) return false;
        // The countdown is over but the ad is still open; staying registered without counting
        // keeps OnWatched to one call per showing.
        if (ad->watched_) return true;
        ad->left_ -= dt;
        if (ad->left_ > 0.0f) {
            ad->overlay_.SetMessage(ad->CountdownText(static_cast<int>(std::ceil(ad->left_))));
            return true;
        }
        // Set before OnWatched, whose subscribers may close the ad or query it.
        ad->watched_ = true;
        ad->overlay_.SetMessage(ad->WatchedText());
        ad->OnWatched();
        return true;
    });
    return true;
}

void FullScreenAd::CloseAd() {
    if (state_ != State::Showing) return;
    // The overlay and state are settled before the report, so an OnAdClosed subscriber can call
    // LoadAd at once; while Showing it would be ignored.
    overlay_.Close();
    state_ = State::Used;  // an ad is shown once; load another for the next show
    detail::Report([this] { Fire(OnAdClosed); });
}

void InterstitialAd::Show() { Play("Advertisement", MobileAds::Settings().interstitialSeconds); }

std::string InterstitialAd::CountdownText(int secondsLeft) const {
    return "The game goes on in " + std::to_string(secondsLeft) + " s";
}
std::string InterstitialAd::WatchedText() const { return "Close the ad to go on"; }

void RewardedAd::Show() {
    if (!Play("Rewarded advertisement", MobileAds::Settings().rewardedSeconds))
        detail::Report([this] { Fire(OnAdFailedToShow, AdError{1, "The ad is not ready"}); });
}

// Reached only from the end of the countdown, so closing earlier skips the reward.
void RewardedAd::OnWatched() {
    detail::Report([this] { Fire(OnUserEarnedReward, Reward{"Reward", 1.0}); });
}

std::string RewardedAd::CountdownText(int secondsLeft) const {
    return "Reward in " + std::to_string(secondsLeft) + " s (closing now gives none)";
}
std::string RewardedAd::WatchedText() const { return "Reward earned: close the ad"; }

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    detail::NoteRequest(request);
    const bool fails = detail::NextLoadFails();
    std::weak_ptr<BannerView> self = weak_from_this();
    // Banner loads carry no generation number: overlapping loads each report, and the last to
    // complete sets loaded_.
    detail::Schedule(MobileAds::Settings().loadSeconds, [self, fails] {
        auto banner = self.lock();
        if (!banner || banner->destroyed_) return;
        banner->loaded_ = !fails;
        if (fails) {
            for (const auto& handler : banner->OnAdFailedToLoad)
                if (handler) handler(LoadFailure());
        } else {
            for (const auto& handler : banner->OnAdLoaded)
                if (handler) handler();
        }
    });
}

}  // namespace eng::ads
