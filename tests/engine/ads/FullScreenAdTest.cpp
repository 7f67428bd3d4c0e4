// The simulated ads SDK's full-screen ads: loading, showing and closing,
// and what a load or a show at the wrong moment does.
#include "engine/ads/FullScreenAd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/MobileAds.h"
#include "engine/ui/Button.h"

namespace {

using namespace eng::ads;

// The engine, the scene and the ads SDK keep global state, so each test resets all three before
// and after itself. The settings are made after the reset: a load takes 1 second and the reward
// comes after 2 seconds of showing. The waits in the tests are chosen around these two numbers.
class FullScreenAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Scene::Reset();
        MobileAds::Reset();
        MobileAds::Settings().loadSeconds = 1.0f;
        MobileAds::Settings().rewardedSeconds = 2.0f;
    }
    void TearDown() override {
        eng::Engine::Reset();
        eng::Scene::Reset();
        MobileAds::Reset();
    }
    // Advances the engine in steps of 0.1 s, rounding up to a whole step. The small margin absorbs
    // the float error that builds up in t, so 1.0 gives ten ticks and not an eleventh.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) eng::Engine::Tick(0.1f);
    }
    // Every event of the ad, in order.
    std::shared_ptr<RewardedAd> Watched() {
        // Each callback writes to the fixture's one event list, so two ads made here in the same
        // test mix their events. The callbacks hold the fixture's pointer and must not run after
        // it is gone.
        auto ad = std::make_shared<RewardedAd>("unit");
        ad->OnAdLoaded.push_back([this] { events.push_back("loaded"); });
        ad->OnAdFailedToLoad.push_back([this](const AdError&) { events.push_back("failed to load"); });
        ad->OnAdOpening.push_back([this] { events.push_back("opening"); });
        ad->OnAdClosed.push_back([this] { events.push_back("closed"); });
        ad->OnAdFailedToShow.push_back([this](const AdError&) { events.push_back("failed to show"); });
        ad->OnUserEarnedReward.push_back([this](const Reward&) { events.push_back("reward"); });
        return ad;
    }
    // Closes the ad as a player would, by pressing the button in its overlay. The ASSERT needs a
    // void function, and when it fails it leaves only this helper, so the calling test runs on.
    static void Close(FullScreenAd& ad) {
        eng::Node* close = ad.Overlay() ? ad.Overlay()->Find("CloseButton") : nullptr;
        ASSERT_TRUE(close);
        close->GetComponent<eng::Button>()->Press();
    }
    std::vector<std::string> events;
};

TEST_F(FullScreenAdTest, ShowingAnAdThatIsNotLoadedFailsToShowAndOpensNothing) {
    auto ad = Watched();
    ad->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show"}));
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(ad->Overlay(), nullptr);
    ad->LoadAd(AdRequest::Builder().Build());
    ad->Show();  // still loading
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show", "failed to show"}));
}

TEST_F(FullScreenAdTest, ALoadWhileShowingIsIgnoredAndTheShowGoesOn) {
    auto ad = Watched();
    ad->LoadAd(AdRequest::Builder().Build());
    Seconds(1.0f);
    ad->Show();
    ASSERT_TRUE(ad->IsShowing());
    const int loads = MobileAds::LoadCount();
    ad->LoadAd(AdRequest::Builder().Build());
    // 2.5 s is longer than both the 1 s load and the 2 s to the reward. Had the second load been
    // accepted, a second "loaded" would be in the list by now.
    Seconds(2.5f);
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_EQ(MobileAds::LoadCount(), loads);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward"}));
}

TEST_F(FullScreenAdTest, OnlyTheLatestLoadReportsAStaleOneIsDropped) {
    auto ad = Watched();
    ad->LoadAd(AdRequest::Builder().Build());
    Seconds(0.5f);
    ad->LoadAd(AdRequest::Builder().Build());  // the first one's report is stale now
    // Now at 1.1 s: the first load would have reported at 1.0 s, while the second, begun at 0.5 s,
    // is due at 1.5 s. The next wait goes to 1.6 s and passes it.
    Seconds(0.6f);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    // Destroyed while loading: nothing is reported.
    auto gone = Watched();
    events.clear();
    gone->LoadAd(AdRequest::Builder().Build());
    gone->Destroy();
    Seconds(2.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(FullScreenAdTest, AClosedAdIsUsedUpUntilItIsLoadedAgain) {
    auto ad = Watched();
    ad->LoadAd(AdRequest::Builder().Build());
    Seconds(1.0f);
    ad->Show();
    // Half a second is short of the 2 s the reward needs, so closing now earns nothing. The second
    // showing runs 2.5 s and does earn it.
    Seconds(0.5f);
    Close(*ad);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(ad->Overlay(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"})) << "closed early: no reward";
    ad->Show();  // used: shown once only
    EXPECT_EQ(events.back(), "failed to show");
    ad->LoadAd(AdRequest::Builder().Build());
    Seconds(1.0f);
    ad->Show();
    EXPECT_TRUE(ad->IsShowing());
    Seconds(2.5f);
    Close(*ad);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed", "failed to show", "loaded", "opening",
                                                "reward", "closed"}));
}

}  // namespace
