/*
 * Keeps the rewarded ad's state in RoleData, where the asking button and the later reports meet;
 * without RoleData no ad is ready.
 */
#include "ads/BaseAdSDK.h"

#include "framework/RoleData.h"
#include "framework/SC.h"

void BaseAdSDK::ShowRewardAd(const std::string& GUIName) {
    auto* role = SC::GetC<RoleData>();
    if (!role) return;
    // Otherwise a reward from an earlier ad would count for this one.
    role->SetRoleTempData("onRewarded", false);
    role->SetRoleTempData("AdRequestSendGUI", GUIName);
}

bool BaseAdSDK::RewardAdIsReady() {
    auto* role = SC::GetC<RoleData>();
    if (!role) return false;
    eng::Json loaded = role->GetRoleTempData("onAdLoaded", false);
    return loaded && loaded->AsBool();
}
