#pragma once
// The ad adapter over the mobile ads SDK (engine/ads/): banner,
// interstitial and rewarded requests, failed loads retried every 5 s, and
// every SDK event reported to AdManager.AdmobCallback on the main thread.
//
// The SDK reports from its own thread; each handler only posts the report
// to the main thread (eng::MainThread), where AdmobCallback schedules its
// timer. Settings come from GameConfig (docs/ads.md): "AdmobBannerId",
// "AdmobInterstitialId", "AdmobRewardedId", "AdmobTestDeviceIds" (comma
// separated), "AdmobKeyword", and the simulated network's "AdLoadSeconds",
// "AdFailRate", "AdRewardSeconds", "AdSeed".
#include <memory>
#include <string>
#include <vector>

#include "ads/BaseAdSDK.h"
#include "engine/core/Callback.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/FullScreenAd.h"

class AdmobSDK : public BaseAdSDK, public eng::Tracked {
public:
    std::shared_ptr<eng::ads::BannerView> bannerView;
    std::shared_ptr<eng::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<eng::ads::RewardedAd> rewardedAd;

    std::string bannerUnitId = "desktop-test/banner";
    std::string interstitialUnitId = "desktop-test/interstitial";
    std::string rewardedUnitId = "desktop-test/rewarded";
    std::vector<std::string> testDeviceIds = {"DESKTOP-TEST-DEVICE"};
    std::string keyword = "puzzle";

    void Start() override;
    void ShowBannerAd() override;
    void RequestInsertAd() override;
    void ShowInsertAd() override;
    void RequestRewardAd() override;
    void ShowRewardAd(const std::string& GUIName = "") override;

    // The request every load carries.
    eng::ads::AdRequest CreateAdRequest() const;

private:
    void ReadSettings();
    // Posts ("format", "event") to AdManager.AdmobCallback on the main thread.
    void ReportToGame(const std::string& format, const std::string& event);
    // A failed load asks again after 5 s through the NoStop timer of that name.
    void RetryLater(const std::string& timerName, void (AdmobSDK::*retry)(const eng::ParamArray&));
    void OnInterstitialFailed(const eng::ParamArray&);
    void OnRewardedFailed(const eng::ParamArray&);
};
