#pragma once
// What interstitial and rewarded ads share: loading from the network, and
// showing over the game in the overlay until the player closes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdRequest.h"

namespace eng::ads {

template <class... A>
using AdEvent = std::vector<std::function<void(A...)>>;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~FullScreenAd();

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    const std::string& AdUnitId() const { return adUnitId_; }
    // Asks the network for an ad; reports loaded or failed to load later.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }
    bool IsShowing() const { return state_ == State::Showing; }
    // The overlay while showing (none otherwise).
    Node* Overlay() const { return overlay_.Root(); }
    // Stops everything: pending reports are dropped, an overlay is closed.
    void Destroy();

protected:
    enum class State { Empty, Loading, Loaded, Showing, Used, Destroyed };

    // Opens the overlay and plays for `seconds`; OnWatched runs when the
    // countdown has ended, then the close button closes the ad.
    bool Play(const std::string& title, float seconds);
    virtual void OnWatched() {}
    virtual std::string CountdownText(int secondsLeft) const = 0;
    virtual std::string WatchedText() const = 0;
    template <class... A, class... V>
    void Fire(const AdEvent<A...>& event, V&&... values) {
        for (const auto& handler : event)
            if (handler) handler(values...);
    }

    State state_ = State::Empty;

private:
    void CloseAd();

    std::string adUnitId_;
    AdOverlay overlay_;
    float left_ = 0.0f;
    bool watched_ = false;
    int loadGeneration_ = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    AdEvent<> OnAdLeavingApplication;
    // Shows the loaded ad; does nothing when none is loaded.
    void Show();

private:
    std::string CountdownText(int secondsLeft) const override;
    std::string WatchedText() const override;
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;
    // Shows the loaded ad; reports failed to show when none is loaded.
    void Show();

private:
    void OnWatched() override;
    std::string CountdownText(int secondsLeft) const override;
    std::string WatchedText() const override;
};

// A banner: loads like the others and shows nothing on the desktop.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    enum class Size { SmartBanner };
    enum class Position { Top, Bottom };
    BannerView(std::string adUnitId, Size size, Position position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    void Destroy() { destroyed_ = true; }
    bool IsLoaded() const { return loaded_; }
    Size GetSize() const { return size_; }
    Position GetPosition() const { return position_; }

private:
    std::string adUnitId_;
    Size size_;
    Position position_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace eng::ads
