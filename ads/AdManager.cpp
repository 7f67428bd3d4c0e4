/*
 * Passes the screens' requests down to the current ad adapter and turns the adapter's reports into
 * game state. A report enters at AdmobCallback, moves to the main thread if it is not there yet,
 * and is matched by format and event against a table that gives a delay and a method. When the
 * timer ends, that method either sets a flag in RoleData or makes an announcement on the player
 * entity. For a rewarded ad the flag has to come before the announcement, because the listeners
 * read it then.
 */
#include "ads/AdManager.h"

#include "ads/BaseAdSDK.h"
#include "ads/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/BindPropManager.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {

// Runs the callbacks bound under this name on the player entity, which is how ADComponent hears
// that an ad has closed.
void Announce(const std::string& name) {
    auto* entities = SC::GetC<EntityManager>();
    auto* binds = SC::GetC<BindPropManager>();
    if (entities && binds) binds->CallBackCustomProp(entities->GetMe(), name);
}

void SetFlag(const std::string& key) {
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleTempData(key, true);
}

}  // namespace

// Looked up afresh for each call, since SDKManager can change the adapter. The pointer is borrowed
// from its shared_ptr, so use it at once and do not store it.
BaseAdSDK* AdManager::Current() const {
    auto* sdks = SC::GetC<SDKManager>();
    return sdks ? sdks->nowAdSDK.get() : nullptr;
}

void AdManager::ShowBannerAd() {
    if (auto* sdk = Current()) sdk->ShowBannerAd();
}
void AdManager::ShowInsertAd() {
    if (auto* sdk = Current()) sdk->ShowInsertAd();
}
void AdManager::ShowRewardAd(const std::string& GUIName) {
    if (auto* sdk = Current()) sdk->ShowRewardAd(GUIName);
}
bool AdManager::RewardAdIsReady() {
    auto* sdk = Current();
    return sdk && sdk->RewardAdIsReady();
}
bool AdManager::InsertAdIsReady() {
    auto* sdk = Current();
    return sdk && sdk->InsertAdIsReady();
}
void AdManager::RequestRewardAd() {
    if (auto* sdk = Current()) sdk->RequestRewardAd();
}

void AdManager::AdmobCallback(const std::string& str1, const std::string& str2, const std::string& str3) {
    (void)str3;
    if (!eng::MainThread::IsMainThread()) {
        // Reports must reach the game on the main thread; one that does not
        // is carried there instead of touching the timers from here.
        eng::Log::Warning("AdmobCallback off the main thread: " + str1 + " " + str2);
        // The posted function can outlive this manager, and the raw pointer alone could not tell;
        // the weak token can.
        std::weak_ptr<void> life = Life();
        eng::MainThread::Post([this, life, str1, str2] {
            if (!life.expired()) AdmobCallback(str1, str2, "");
        });
        return;
    }
    struct Row {
        const char* format;
        const char* event;
        float delay;
        void (AdManager::*action)(const eng::ParamArray&);
    };
    // The delays set the order. If a closing is reported at 0 s and the reward at 0.03 s, they
    // fall due at 0.1 s and 0.08 s, so the reward still comes first.
    static const Row rows[] = {
        {"Reward", "onAdClosed", 0.1f, &AdManager::OnRewardClosed},
        {"Reward", "onRewarded", 0.05f, &AdManager::OnRewarded},
        {"Reward", "onAdLoaded", 0.5f, &AdManager::OnRewardLoaded},
        {"Reward", "onRewardedVideoStarted", 0.5f, &AdManager::OnRewardedVideoStarted},
        {"Insert", "onAdShow", 0.5f, &AdManager::OnInsertShow},
        {"Insert", "onAdLoaded", 0.5f, &AdManager::OnInsertLoaded},
    };
    auto* timers = SC::GetC<TimerManager>();
    if (!timers) return;
    for (const Row& row : rows) {
        // A pair without a row is dropped, such as "Insert" with "onAdClosed", which AdmobSDK does
        // report.
        if (str1 != row.format || str2 != row.event) continue;
        // The format is part of the timer name to keep the two kinds apart: "onAdLoadedReward" and
        // "onAdLoadedInsert".
        timers->CreateDelayTimeOne(TimerType::NoStop, str2 + str1, row.delay,
                                   eng::RunActionParam::Bind(this, row.action));
        return;
    }
}

void AdManager::OnRewardClosed(const eng::ParamArray&) { Announce("onAdClosed"); }
void AdManager::OnRewarded(const eng::ParamArray&) { SetFlag("onRewarded"); }
void AdManager::OnRewardLoaded(const eng::ParamArray&) { SetFlag("onAdLoaded"); }
void AdManager::OnRewardedVideoStarted(const eng::ParamArray&) { Announce("onRewardedVideoStarted"); }
void AdManager::OnInsertShow(const eng::ParamArray&) { Announce("onInsertAdShow"); }
// Uses its own key, because the plain "onAdLoaded" stands for a loaded rewarded ad.
void AdManager::OnInsertLoaded(const eng::ParamArray&) { SetFlag("onInsertAdLoaded"); }
