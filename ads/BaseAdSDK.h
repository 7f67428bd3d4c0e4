#pragma once
// An ad adapter with the default behaviour every adapter starts from: no
// banners or interstitials, and a rewarded ad that is ready once the
// temporary "onAdLoaded" says so.
#include <string>

#include "ads/BaseSDK.h"

class BaseAdSDK : public BaseSDK {
public:
    virtual void ShowBannerAd() {}
    virtual void ShowInsertAd() {}
    // Clears "onRewarded" and stores the requesting button's name as
    // "AdRequestSendGUI" (each write announced).
    virtual void ShowRewardAd(const std::string& GUIName = "");
    virtual bool RewardAdIsReady();
    virtual bool InsertAdIsReady() { return false; }
    virtual void RequestInsertAd() {}
    virtual void RequestRewardAd() {}
};
