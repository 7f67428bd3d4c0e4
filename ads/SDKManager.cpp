#include "ads/SDKManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdManager.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"

namespace {
std::string Trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return first < last ? std::string(first, last) : std::string();
}

// Makes `name` current when it is registered; false when nothing changed.
bool Choose(const std::set<std::string>& registered, std::string& current, const std::string& name) {
    if (Trimmed(name).empty() || !registered.count(name)) return false;
    current = name;
    return true;
}
}  // namespace

void SDKManager::Init() {
    mAdSDKList.clear();
    mAnalyticsSDKList.clear();
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddAfterConfig(eng::RunAction::Bind(this, &SDKManager::InitData));
}

void SDKManager::InitData() {
    ++initDataCalls;
    auto* configs = SC::GetC<ConfigManager>();
    ChangeAdSDK(configs ? configs->GetVS("AdSDK", "") : "");
    ChangeAnalyticsSDK(configs ? configs->GetVS("AnalyticsSDK", "") : "");
    if (auto* ads = SC::GetC<AdManager>()) ads->RequestRewardAd();
}

void SDKManager::ChangeAdSDK(const std::string& sdkName) { Choose(mAdSDKList, nowAdSDK, sdkName); }

void SDKManager::ChangeAnalyticsSDK(const std::string& sdkName) {
    Choose(mAnalyticsSDKList, nowAnalyticsSDK, sdkName);
}
