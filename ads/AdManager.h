#pragma once
// The ad facade the screens call. It forwards to the current ad adapter
// (SDKManager.nowAdSDK); with none, every call does nothing and no ad is
// ready. The adapter's event reports arrive in AdmobCallback, which turns
// each into a short NoStop timer whose callback writes the player flag or
// makes the announcement.
#include <string>

#include "engine/core/Callback.h"
#include "framework/Singleton.h"

class BaseAdSDK;

class AdManager : public Singleton<AdManager>, public eng::Tracked {
public:
    void ShowBannerAd();
    void ShowInsertAd();
    void ShowRewardAd(const std::string& GUIName = "");
    bool RewardAdIsReady();
    bool InsertAdIsReady();
    void RequestRewardAd();
    // No store or share sheet on the desktop: they do nothing.
    void JumpToStore() {}
    void ShareFunction() {}

    // An event report: str1 the format ("Reward" or "Insert"), str2 the
    // event, str3 unused. Schedules the NoStop timer str2 + str1.
    void AdmobCallback(const std::string& str1, const std::string& str2, const std::string& str3 = "");

private:
    BaseAdSDK* Current() const;
    void OnRewardClosed(const eng::ParamArray&);
    void OnRewarded(const eng::ParamArray&);
    void OnRewardLoaded(const eng::ParamArray&);
    void OnRewardedVideoStarted(const eng::ParamArray&);
    void OnInsertShow(const eng::ParamArray&);
    void OnInsertLoaded(const eng::ParamArray&);
};
