// The ad facade without a network: forwarding, the event table of
// AdmobCallback and its timers, and the rewarded-ad button's close logic.
#include "engine/core/Log.h"
#include "tests/ads/AdsFixture.h"

namespace {

class AdManagerTest : public AdsFixture {
protected:
    TimerManager* Timers() { return SC::GetC<TimerManager>(); }
    // Whether a NoStop timer of that name waits or runs.
    bool HasTimer(const std::string& name) {
        TimerCount* group = Timers()->GetGroup(TimerType::NoStop);
        return group->dicAddTeam.Contains(name) || group->dicRunTeam.Contains(name);
    }

    // The player pressed button `id` and its ad is on screen.
    void Requested(const std::string& id) {
        role->SetRoleTempData("onRewarded", false);
        role->SetRoleTempData("AdRequestSendGUI", id);
    }
};

TEST_F(AdManagerTest, WithoutAnAdSdkEveryCallDoesNothing) {
    for (const char* name : {"", "   ", "NoSuchSDK"}) {
        Configure(std::string(R"({"AdSDK":")") + name + R"("})");
        EXPECT_EQ(sdks->nowAdSDK, nullptr) << name;
        EXPECT_FALSE(ads->RewardAdIsReady());
        EXPECT_FALSE(ads->InsertAdIsReady());
        ads->ShowRewardAd("GameOver_Gold");
        ads->ShowBannerAd();
        ads->ShowInsertAd();
        ads->RequestRewardAd();
        EXPECT_TRUE(eng::IsMissing(role->GetRoleTempData("AdRequestSendGUI"))) << name;
    }
    EXPECT_EQ(eng::ads::MobileAds::LoadCount(), 0);
}

TEST_F(AdManagerTest, EachReportSchedulesItsNamedTimerWithItsDelay) {
    struct Row {
        const char* format;
        const char* event;
        float delay;
        const char* flag;      // temporary value set to true, or null
        const char* announce;  // name announced on the role entity, or null
    };
    const Row rows[] = {
        {"Reward", "onAdClosed", 0.1f, nullptr, "onAdClosed"},
        {"Reward", "onRewarded", 0.05f, "onRewarded", nullptr},
        {"Reward", "onAdLoaded", 0.5f, "onAdLoaded", nullptr},
        {"Reward", "onRewardedVideoStarted", 0.5f, nullptr, "onRewardedVideoStarted"},
        {"Insert", "onAdShow", 0.5f, nullptr, "onInsertAdShow"},
        {"Insert", "onAdLoaded", 0.5f, "onInsertAdLoaded", nullptr},
    };
    Entity* me = SC::GetC<EntityManager>()->GetMe();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + row.event);
        int heard = 0;
        struct Ear : eng::Tracked {
            int* count;
            void On(Entity*) { ++*count; }
        } ear;
        ear.count = &heard;
        if (row.announce)
            SC::GetC<BindPropManager>()->BindCustomProp(me, row.announce, CustomCallBackDelelage::Bind(&ear, &Ear::On),
                                                        false);
        ads->AdmobCallback(row.format, row.event, "ignored");
        ads->AdmobCallback(row.format, row.event, "");  // a repeat replaces the timer
        ASSERT_TRUE(HasTimer(std::string(row.event) + row.format));
        Timers()->AddTime(row.delay - 0.01f);
        if (row.flag) {
            EXPECT_FALSE(TempFlag(row.flag));
        }
        EXPECT_EQ(heard, 0);
        Timers()->AddTime(0.02f);
        if (row.flag) {
            EXPECT_TRUE(TempFlag(row.flag));
        }
        if (row.announce) {
            EXPECT_EQ(heard, 1);
        }
        Timers()->AddTime(1.0f);
        if (row.announce) {
            EXPECT_EQ(heard, 1);  // the repeat replaced the first timer
        }
    }
    // Pairs outside the table do nothing.
    for (auto [format, event] : {std::pair{"Insert", "onAdClosed"}, {"Reward", "onAdShow"}, {"Banner", "onAdLoaded"}}) {
        ads->AdmobCallback(format, event, "");
        EXPECT_FALSE(HasTimer(std::string(event) + format)) << format << " " << event;
    }
}

TEST_F(AdManagerTest, TheRewardFlagIsSetBeforeTheCloseIsAnnouncedAtTicksOf30Ms) {
    AdButton button;
    MakeButton("GameOver_Gold", button);
    Requested("GameOver_Gold");
    ads->AdmobCallback("Reward", "onAdClosed", "");  // just after the tick at 0
    Timers()->AddTime(0.03f);
    ads->AdmobCallback("Reward", "onRewarded", "");  // 0.04 s later, seen after the tick at 0.03
    Timers()->AddTime(0.03f);                        // 0.06
    Timers()->AddTime(0.03f);                        // 0.09: the reward's timer (due 0.08)
    EXPECT_TRUE(TempFlag("onRewarded"));
    EXPECT_EQ(button.rewards + button.closes, 0);
    Timers()->AddTime(0.03f);  // 0.12: the close's timer (due 0.1)
    EXPECT_EQ(button.rewards, 1);
    EXPECT_EQ(button.closes, 0);
}

TEST_F(AdManagerTest, OnlyTheButtonThatAskedActsOnTheClose) {
    AdButton gold, other, later;
    MakeButton("GameOver_Gold", gold);
    MakeButton("Skip_Level", other);
    Requested("Skip_Level");
    ads->AdmobCallback("Reward", "onAdClosed", "");  // closed without the reward
    Timers()->AddTime(0.2f);
    EXPECT_EQ(gold.rewards + gold.closes, 0);
    EXPECT_EQ(other.closes, 1);
    EXPECT_EQ(other.rewards, 0);

    // Stored as any JSON text: the quotes are dropped before comparing.
    MakeButton("7", later);
    role->SetRoleTempData("AdRequestSendGUI", 7);
    role->SetRoleTempData("onRewarded", true);
    ads->AdmobCallback("Reward", "onAdClosed", "");
    Timers()->AddTime(0.2f);
    EXPECT_EQ(later.rewards, 1);
    EXPECT_EQ(other.closes, 1);
}

TEST_F(AdManagerTest, AButtonShowsReadinessWhenEnabledAndIgnoresClicksWhileNothingIsReady) {
    Configure();
    AdButton button;
    MakeButton("GameOver_Gold", button);
    EXPECT_FALSE(button.ready->ActiveSelf());
    EXPECT_TRUE(button.unready->ActiveSelf());
    button.button->Submit();
    EXPECT_TRUE(eng::IsMissing(role->GetRoleTempData("AdRequestSendGUI")));
    EXPECT_EQ(eng::Scene::Find("AdOverlay"), nullptr);

    role->SetRoleTempData("onAdLoaded", true);
    EXPECT_FALSE(button.ready->ActiveSelf());  // refreshed only when enabled
    button.ad->node()->SetActive(false);
    button.ad->node()->SetActive(true);
    EXPECT_TRUE(button.ready->ActiveSelf());
    EXPECT_FALSE(button.unready->ActiveSelf());
}

TEST_F(AdManagerTest, ADestroyedButtonNoLongerHearsTheClose) {
    AdButton button;
    MakeButton("GameOver_Gold", button);
    eng::Scene::Destroy(button.ad->node());
    eng::Engine::Tick(0.0f);  // frees it
    Requested("GameOver_Gold");
    ads->AdmobCallback("Reward", "onAdClosed", "");
    Timers()->AddTime(0.2f);  // must not reach the freed button
    SUCCEED();
}

}  // namespace
