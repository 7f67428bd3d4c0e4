#pragma once
// The ad facade the screens call. With no ad adapter chosen (the adapters
// arrive with advertising) every call does nothing and no ad is ready.
#include <string>

#include "framework/Singleton.h"

class AdManager : public Singleton<AdManager> {
public:
    void ShowBannerAd() {}
    void ShowInsertAd() {}
    void ShowRewardAd(const std::string& GUIName = "") { (void)GUIName; }
    bool RewardAdIsReady() { return false; }
    bool InsertAdIsReady() { return false; }
    void RequestRewardAd() {}
    void JumpToStore() {}
    void ShareFunction() {}
};
