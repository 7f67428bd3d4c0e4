#pragma once
// Holds the ad and analytics adapters and picks the current ones from
// configuration once it has loaded. The adapters themselves arrive with
// advertising; until then no name is registered and choosing does nothing.
#include <set>
#include <string>

#include "engine/Callback.h"
#include "framework/Singleton.h"

class SDKManager : public Singleton<SDKManager>, public eng::Tracked {
public:
    // Names of the registered adapters of each kind.
    std::set<std::string> mAdSDKList;
    std::set<std::string> mAnalyticsSDKList;
    std::string nowAdSDK;
    std::string nowAnalyticsSDK;

    // Makes its adapter tables and asks to run InitData after configuration.
    void Init() override;
    // Chooses the adapters named by "AdSDK" and "AnalyticsSDK", then asks
    // for a rewarded advertisement.
    void InitData();
    void ChangeAdSDK(const std::string& sdkName);
    void ChangeAnalyticsSDK(const std::string& sdkName);

    int initDataCalls = 0;
};
