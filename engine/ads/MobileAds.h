#pragma once
// The mobile ads SDK of the desktop: the operations a phone's ads SDK offers
// the game (initialise, banner, interstitial and rewarded formats), behind a
// simulated ad network so that the whole flow can be played and tested.
//
// The network behaves like a real one in the ways the game must cope with:
// - a load completes after `loadSeconds` of frame time and fails for a
//   share `failRate` of loads (a seeded random source decides, so runs are
//   repeatable);
// - showing an interstitial or rewarded ad puts a full-screen overlay over
//   the game (engine/ads/AdOverlay.h) with a countdown and a close button; a
//   rewarded ad grants its reward only when watched to the end of its
//   countdown, and closing earlier gives none;
// - every event is reported from the SDK's own thread, never from the frame
//   update: the subscriber runs on that thread while the frame waits for it,
//   so a subscriber must hand its work to the main thread
//   (eng::MainThread::Post) and runs stay repeatable.
// Time moves only with the frame clock (unscaled frame time).
#include <cstdint>
#include <functional>

#include "engine/ads/AdRequest.h"

namespace eng::ads {

struct NetworkSettings {
    float loadSeconds = 1.0f;          // from LoadAd to its loaded or failed report
    float failRate = 0.0f;             // 0..1: share of loads that fail
    float rewardedSeconds = 5.0f;      // how long a rewarded ad plays before its reward
    float interstitialSeconds = 3.0f;  // countdown of an interstitial before "Close" reads so
    std::uint32_t seed = 1;            // of the failure draws
};

class MobileAds {
public:
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    // Starts the SDK; onComplete is reported on the next frame.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();

    // The network's behaviour; change it before the loads it should affect.
    static NetworkSettings& Settings();
    // The request of the most recent LoadAd of any format, and how many
    // loads were started in all (what a test or the log wants to see).
    static const AdRequest& LastRequest();
    static int LoadCount();

    // Forgets every ad, pending report and setting (for tests).
    static void Reset();
};

namespace detail {
// Runs `report` on the SDK's thread after `seconds` of frame time (0: the
// next frame). The frame waits until the report has run.
void Schedule(float seconds, std::function<void()> report);
// Runs `report` on the SDK's thread now and waits for it.
void Report(const std::function<void()>& report);
// Whether the next load fails, by the network's failure rate.
bool NextLoadFails();
void NoteRequest(const AdRequest& request);
// Called every frame while something is showing.
void AddFrameListener(std::function<bool(float dt)> listener);  // false: remove
}  // namespace detail

}  // namespace eng::ads
