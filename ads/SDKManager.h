#pragma once
// Holds the ad and analytics adapters and picks the current ones from
// configuration once it has loaded ("AdSDK", "AnalyticsSDK").
#include <map>
#include <memory>
#include <string>

#include "ads/BaseAdSDK.h"
#include "ads/BaseSDK.h"
#include "engine/core/Callback.h"
#include "framework/Singleton.h"

class SDKManager : public Singleton<SDKManager>, public eng::Tracked {
public:
    std::shared_ptr<BaseAdSDK> nowAdSDK;
    std::shared_ptr<BaseAnalyticsSDK> nowAnalyticsSDK;
    // Registered adapters by name: "AdmobSDK"; "FirebaseSDK".
    std::map<std::string, std::shared_ptr<BaseAdSDK>> mAdSDKList;
    std::map<std::string, std::shared_ptr<BaseAnalyticsSDK>> mAnalyticsSDKList;

    // Registers the adapters and asks to run InitData after configuration.
    void Init() override;
    // Chooses the adapters named by "AdSDK" and "AnalyticsSDK", then asks
    // for a rewarded advertisement.
    void InitData();
    // Nothing for an empty (after trimming) or unregistered name; otherwise
    // closes the current adapter of that kind, makes the named one current
    // and starts it.
    void ChangeAdSDK(const std::string& sdkName);
    void ChangeAnalyticsSDK(const std::string& sdkName);

    int initDataCalls = 0;
};
