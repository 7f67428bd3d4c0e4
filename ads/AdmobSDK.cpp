/*
 * Holds at most one banner, one interstitial and one rewarded ad, and takes each from request to
 * display. Start reads the settings, hands them to the SDK and, once initialization is reported,
 * requests the two full-screen ads. Their handlers do no game work on the spot: they post to the
 * main thread, where the event goes to AdManager, a retry timer starts or the next ad is
 * requested. A closed rewarded ad is followed by a new request, while a closed interstitial is
 * only reported.
 */
#include "ads/AdmobSDK.h"

#include <sstream>

#include "ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/ads/MobileAds.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {

// Trims spaces and tabs around each item and skips blank ones: "a, ,b c" gives "a" and "b c".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        auto first = item.find_first_not_of(" \t");
        auto last = item.find_last_not_of(" \t");
        if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
    }
    return items;
}

// Runs fn on the main thread unless the adapter has gone by then.
void OnMainThread(const eng::Tracked* owner, std::function<void()> fn) {
    // The token is taken now and tested when fn is about to run, so fn may use the adapter it
    // captured.
    std::weak_ptr<void> life = owner->Life();
    eng::MainThread::Post([life, fn = std::move(fn)] {
        if (!life.expired()) fn();
    });
}

}  // namespace

void AdmobSDK::ReadSettings() {
    auto* config = SC::GetC<ConfigManager>();
    if (!config) return;
    // Each current value is passed as its own fallback, so a setting that is absent keeps the
    // default from the header.
    bannerUnitId = config->GetVS("AdmobBannerId", bannerUnitId);
    interstitialUnitId = config->GetVS("AdmobInterstitialId", interstitialUnitId);
    rewardedUnitId = config->GetVS("AdmobRewardedId", rewardedUnitId);
    std::string devices = config->GetVS("AdmobTestDeviceIds", "");
    // An empty setting keeps the built-in device, but one of only commas and blanks replaces it
    // with an empty list.
    if (!devices.empty()) testDeviceIds = SplitList(devices);
    keyword = config->GetVS("AdmobKeyword", keyword);
    // This is a reference, so the assignments below change the network's settings directly; Start
    // does this before Initialize.
    auto& network = eng::ads::MobileAds::Settings();
    network.loadSeconds = config->GetVF("AdLoadSeconds", network.loadSeconds);
    network.failRate = config->GetVF("AdFailRate", network.failRate);
    network.rewardedSeconds = config->GetVF("AdRewardSeconds", network.rewardedSeconds);
    // The config reader is signed and the seed unsigned. The casts keep the bits: a seed of
    // 4294967295 goes in as the fallback -1 and comes back unchanged.
    network.seed = static_cast<std::uint32_t>(config->GetVI("AdSeed", static_cast<std::int32_t>(network.seed)));
}

void AdmobSDK::Start() {
    eng::MainThread::Adopt();  // the SDK's reports are brought back to this thread
    ReadSettings();
    eng::ads::MobileAds::SetiOSAppPauseOnBackground(true);
    eng::ads::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = eng::ads::ChildDirected::Unspecified;
    configuration.testDeviceIds = testDeviceIds;
    eng::ads::MobileAds::SetRequestConfiguration(configuration);
    // The adapter is checked twice: here before OnMainThread uses it, and again there just before
    // the requests run, because it may go away between the two.
    std::weak_ptr<void> life = Life();
    eng::ads::MobileAds::Initialize([this, life] {
        if (life.expired()) return;
        OnMainThread(this, [this] {
            RequestInsertAd();
            RequestRewardAd();
        });
    });
}

eng::ads::AdRequest AdmobSDK::CreateAdRequest() const {
    eng::ads::AdRequest::Builder builder;
    for (const auto& id : testDeviceIds) builder.AddTestDevice(id);
    builder.AddKeyword(keyword).TagForChildDirectedTreatment(false).AddExtra("color_bg", "9B30FF");
    return builder.Build();
}

// The strings are captured by value, as the caller's are gone when the function runs.
// AdmobCallback then finds itself on the main thread and starts its timer without another hop.
void AdmobSDK::ReportToGame(const std::string& format, const std::string& event) {
    OnMainThread(this, [format, event] {
        if (auto* ads = SC::GetC<AdManager>()) ads->AdmobCallback(format, event, "");
    });
}

// Only the posted part touches TimerManager, since failures are reported from the SDK's thread.
// There is no limit on attempts: a retry that fails comes back here and waits another 5 s.
void AdmobSDK::RetryLater(const std::string& timerName, void (AdmobSDK::*retry)(const eng::ParamArray&)) {
    OnMainThread(this, [this, timerName, retry] {
        if (auto* timers = SC::GetC<TimerManager>())
            timers->CreateDelayTimeOne(TimerType::NoStop, timerName, 5.0f, eng::RunActionParam::Bind(this, retry));
    });
}

void AdmobSDK::ShowBannerAd() {
    eng::Log::Info("Requesting Banner Ad.");
    // The earlier view is torn down before its pointer is replaced, so repeated calls do not stack
    // banners.
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_shared<eng::ads::BannerView>(bannerUnitId, eng::ads::BannerView::Size::SmartBanner,
                                                         eng::ads::BannerView::Position::Top);
    bannerView->LoadAd(CreateAdRequest());  // banner events are not listened to
}

void AdmobSDK::RequestInsertAd() {
    eng::Log::Info("Requesting Interstitial Ad.");
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = std::make_shared<eng::ads::InterstitialAd>(interstitialUnitId);
    // The handlers are attached before LoadAd, so that no result of the load can arrive without a
    // listener.
    interstitialAd->OnAdLoaded.push_back([this] { ReportToGame("Insert", "onAdLoaded"); });
    interstitialAd->OnAdFailedToLoad.push_back([this](const eng::ads::AdError&) {
        RetryLater("RequestAndLoadInterstitialAd", &AdmobSDK::OnInterstitialFailed);
    });
    interstitialAd->OnAdClosed.push_back([this] { ReportToGame("Insert", "onAdClosed"); });
    interstitialAd->LoadAd(CreateAdRequest());
}

// Exists to give RequestInsertAd the parameter list that timer callbacks have.
void AdmobSDK::OnInterstitialFailed(const eng::ParamArray&) { RequestInsertAd(); }

void AdmobSDK::ShowInsertAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        eng::Log::Info("Interstitial ad is not ready yet");
    }
}

void AdmobSDK::RequestRewardAd() {
    eng::Log::Info("Requesting Rewarded Ad.");
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = std::make_shared<eng::ads::RewardedAd>(rewardedUnitId);
    rewardedAd->OnAdLoaded.push_back([this] { ReportToGame("Reward", "onAdLoaded"); });
    rewardedAd->OnAdFailedToLoad.push_back([this](const eng::ads::AdError&) {
        RetryLater("RequestAndLoadRewardedAd", &AdmobSDK::OnRewardedFailed);
    });
    // The next request is posted instead of called, because RequestRewardAd destroys the current
    // ad, which is still running this handler. It is posted after the closing report.
    rewardedAd->OnAdClosed.push_back([this] {
        ReportToGame("Reward", "onAdClosed");
        // A shown ad is used up: ask for the next one, so the reward can be
        // offered again later in the run.
        OnMainThread(this, [this] { RequestRewardAd(); });
    });
    rewardedAd->OnUserEarnedReward.push_back([this](const eng::ads::Reward&) { ReportToGame("Reward", "onRewarded"); });
    rewardedAd->LoadAd(CreateAdRequest());
}

void AdmobSDK::OnRewardedFailed(const eng::ParamArray&) { RequestRewardAd(); }

void AdmobSDK::ShowRewardAd(const std::string& GUIName) {
    // Must come before Show: it clears the "onRewarded" left by an earlier ad and stores who
    // asked, which ADComponent compares at closing. It runs even when no ad is loaded.
    BaseAdSDK::ShowRewardAd(GUIName);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else {
        eng::Log::Info("Rewarded ad is not ready yet.");
    }
}
