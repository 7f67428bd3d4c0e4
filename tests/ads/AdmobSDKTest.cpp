// The ad adapter over the simulated ad network: start-up requests, the
// request's contents, retries of failed loads, reports reaching the game on
// the main thread only, and a rewarded ad watched to its end or closed early.
#include <thread>

#include "ads/AdmobSDK.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

namespace {

class AdmobSDKTest : public AdsFixture {
protected:
    AdmobSDK* Admob() { return dynamic_cast<AdmobSDK*>(sdks->nowAdSDK.get()); }
    eng::Button* CloseButton() {
        eng::Node* close = eng::Scene::Find("AdOverlay/CloseButton");
        return close ? close->GetComponent<eng::Button>() : nullptr;
    }
    // Start-up with the fixed settings, until the rewarded ad is ready.
    void StartAndLoad() {
        Configure();
        Step(2.0f);
        ASSERT_TRUE(ads->RewardAdIsReady());
    }
};

TEST_F(AdmobSDKTest, ChoosingTheAdapterStartsItAndARequestCarriesTheSettings) {
    eng::LogCapture log;
    Configure();
    ASSERT_NE(Admob(), nullptr);
    ASSERT_NE(sdks->nowAnalyticsSDK, nullptr);
    EXPECT_TRUE(eng::ads::MobileAds::iOSAppPauseOnBackground());
    EXPECT_EQ(eng::ads::MobileAds::GetRequestConfiguration().testDeviceIds,
              (std::vector<std::string>{"DEVICE-A", "DEVICE-B"}));
    EXPECT_EQ(eng::ads::MobileAds::LoadCount(), 1);  // InitData's own request
    Step(0.05f);  // initialisation completes: an interstitial and a second rewarded request
    EXPECT_EQ(eng::ads::MobileAds::LoadCount(), 3);
    EXPECT_TRUE(log.Has("Requesting Interstitial Ad."));
    EXPECT_TRUE(log.Has("Requesting Rewarded Ad."));
    const eng::ads::AdRequest& request = eng::ads::MobileAds::LastRequest();
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{"DEVICE-A", "DEVICE-B"}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_FALSE(request.childDirected);
    EXPECT_EQ(request.extras.at("color_bg"), "9B30FF");
    EXPECT_EQ(Admob()->rewardedAd->AdUnitId(), "test/rewarded");

    EXPECT_FALSE(ads->RewardAdIsReady());
    Step(1.0f);   // loaded; the flag follows 0.5 s later
    EXPECT_FALSE(ads->RewardAdIsReady());
    Step(0.55f);
    EXPECT_TRUE(ads->RewardAdIsReady());
    EXPECT_TRUE(TempFlag("onInsertAdLoaded"));
    EXPECT_FALSE(ads->InsertAdIsReady());  // the game shows no interstitials
    EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty());
}

TEST_F(AdmobSDKTest, AFailedLoadIsRetriedEveryFiveSeconds) {
    eng::ads::MobileAds::Settings().failRate = 1.0f;
    std::string config = kConfig;
    config.replace(config.find(R"("AdFailRate":0)"), 14, R"("AdFailRate":1)");
    Configure(config);
    Step(1.2f);  // every load failed
    const int loads = eng::ads::MobileAds::LoadCount();
    Step(4.7f);
    EXPECT_EQ(eng::ads::MobileAds::LoadCount(), loads);
    Step(0.2f);  // 5 s after the failures: both formats ask again
    EXPECT_EQ(eng::ads::MobileAds::LoadCount(), loads + 2);
    EXPECT_FALSE(ads->RewardAdIsReady());

    eng::ads::MobileAds::Settings().failRate = 0.0f;  // the network recovers; the
    Step(8.0f);                                       // next retry after that loads
    EXPECT_TRUE(ads->RewardAdIsReady());
}

TEST_F(AdmobSDKTest, ReportsComeFromTheSdkThreadAndReachTheGameOnTheMainThread) {
    eng::LogCapture log;
    Configure();
    Step(0.05f);
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id reportedOn = main;
    bool flagSetWhenReported = true;
    Admob()->rewardedAd->OnAdLoaded.push_back([&] {
        reportedOn = std::this_thread::get_id();
        flagSetWhenReported = TempFlag("onAdLoaded");
    });
    Step(1.6f);
    EXPECT_NE(reportedOn, main);
    EXPECT_FALSE(flagSetWhenReported);
    EXPECT_TRUE(TempFlag("onAdLoaded"));
    EXPECT_FALSE(log.Contains("off the main thread"));
}

TEST_F(AdmobSDKTest, TheOverlaysCloseLabelSitsOnItsButton) {
    // The button hangs from the top right corner (its pivot there); the
    // label stretched over it must be centred on it, not on that corner.
    StartAndLoad();
    AdButton button;
    MakeButton("GameOver_Gold", button);
    button.button->Submit();
    eng::Node* close = eng::Scene::Find("AdOverlay/CloseButton");
    eng::Node* label = eng::Scene::Find("AdOverlay/CloseButton/Text");
    ASSERT_TRUE(close && label);
    const eng::Rect outer = close->GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect inner = label->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_GT(outer.width, 0.0f);
    EXPECT_NEAR(inner.xMin(), outer.xMin(), 0.5f);
    EXPECT_NEAR(inner.yMin(), outer.yMin(), 0.5f);
    EXPECT_NEAR(inner.xMax(), outer.xMax(), 0.5f);
    EXPECT_NEAR(inner.yMax(), outer.yMax(), 0.5f);
}

TEST_F(AdmobSDKTest, ARewardedAdWatchedToItsEndPaysAndOneClosedEarlyDoesNot) {
    StartAndLoad();
    AdButton button;
    MakeButton("GameOver_Gold", button);
    EXPECT_TRUE(button.ready->ActiveSelf());

    button.button->Submit();
    ASSERT_NE(eng::Scene::Find("AdOverlay"), nullptr);
    EXPECT_EQ(role->GetRoleTempData("AdRequestSendGUI")->AsString(), "GameOver_Gold");
    Step(5.1f);  // watched to the end
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Submit();
    EXPECT_EQ(eng::Scene::Find("AdOverlay"), nullptr);
    Step(0.2f);
    EXPECT_EQ(button.rewards, 1);
    EXPECT_EQ(button.closes, 0);

    // A fresh ad was asked for on the close; it can be shown again.
    Step(1.1f);
    button.button->Submit();
    ASSERT_NE(CloseButton(), nullptr);
    Step(2.0f);
    CloseButton()->Submit();  // closed before the countdown ended
    Step(0.2f);
    EXPECT_EQ(button.rewards, 1);
    EXPECT_EQ(button.closes, 1);
    EXPECT_FALSE(TempFlag("onRewarded"));
}

TEST_F(AdmobSDKTest, ShowingWhileTheAdIsStillLoadingOnlyLogs) {
    StartAndLoad();
    Admob()->RequestRewardAd();  // replaces the loaded ad with one that is loading
    eng::LogCapture log;
    ads->ShowRewardAd("GameOver_Gold");
    EXPECT_TRUE(log.Has("Rewarded ad is not ready yet."));
    EXPECT_EQ(eng::Scene::Find("AdOverlay"), nullptr);
    Admob()->RequestInsertAd();
    Admob()->ShowInsertAd();
    EXPECT_TRUE(log.Has("Interstitial ad is not ready yet"));
    EXPECT_EQ(eng::Scene::Find("AdOverlay"), nullptr);
}

}  // namespace
