/*
 * Creates the adapters at Init and selects among them by name once configuration is loaded. The
 * lists own every registered adapter, so the one switched away from stays available for a later
 * choice.
 */
#include "ads/SDKManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdManager.h"
#include "ads/AdmobSDK.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"

namespace {
std::string Trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For blank text first is end() and last is begin(), so the test yields an empty string
    // instead of an inverted range.
    return first < last ? std::string(first, last) : std::string();
}

template <class T>
void Choose(const std::map<std::string, std::shared_ptr<T>>& registered, std::shared_ptr<T>& current,
            const std::string& name) {
    if (Trimmed(name).empty()) return;
    auto found = registered.find(name);
    if (found == registered.end()) return;
    // The old adapter closes before the new one starts; naming the current one again closes and
    // restarts it.
    if (current) current->Close();
    current = found->second;
    current->Start();
}
}  // namespace

void SDKManager::Init() {
    mAdSDKList.clear();
    mAnalyticsSDKList.clear();
    nowAdSDK = nullptr;
    nowAnalyticsSDK = nullptr;
    mAdSDKList["AdmobSDK"] = std::make_shared<AdmobSDK>();
    mAnalyticsSDKList["FirebaseSDK"] = std::make_shared<FirebaseSDK>();
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddAfterConfig(eng::RunAction::Bind(this, &SDKManager::InitData));
}

void SDKManager::InitData() {
    ++initDataCalls;
    auto* configs = SC::GetC<ConfigManager>();
    ChangeAdSDK(configs ? configs->GetVS("AdSDK", "") : "");
    ChangeAnalyticsSDK(configs ? configs->GetVS("AnalyticsSDK", "") : "");
    // Follows ChangeAdSDK because AdManager forwards to whichever adapter is current at the call.
    if (auto* ads = SC::GetC<AdManager>()) ads->RequestRewardAd();
}

void SDKManager::ChangeAdSDK(const std::string& sdkName) { Choose(mAdSDKList, nowAdSDK, sdkName); }

void SDKManager::ChangeAnalyticsSDK(const std::string& sdkName) {
    Choose(mAnalyticsSDKList, nowAnalyticsSDK, sdkName);
}
