#pragma once
// A registry with what the ad services use (timers, entities, player data,
// configuration), the ad services themselves, a timer script in the scene
// and a fresh simulated ad network, stepped frame by frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ads/ADComponent.h"
#include "ads/AdManager.h"
#include "ads/SDKManager.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ads/MobileAds.h"
#include "engine/ui/Button.h"
#include "framework/BindPropManager.h"
#include "framework/ConfigManager.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerComponent.h"
#include "framework/TimerManager.h"

class AdsFixture : public ::testing::Test {
protected:
    // The ad settings the tests fix: ads load in 1 s and never fail unless
    // a test says so; a rewarded ad plays 5 s.
    static inline const char* kConfig =
        R"({"AdSDK":"AdmobSDK","AnalyticsSDK":"FirebaseSDK","AdmobRewardedId":"test/rewarded",)"
        R"("AdmobTestDeviceIds":"DEVICE-A, DEVICE-B","AdmobKeyword":"game","AdLoadSeconds":1,)"
        R"("AdFailRate":0,"AdRewardSeconds":5,"AdSeed":7})";

    void SetUp() override {
        ResetAll();
        char pattern[] = "/tmp/vandrel-ads-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        eng::AppInfo::SetPersistentDataPath(dir);
        SC::InitClass<TimerManager>();
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        SC::InitClass<RoleData>();
        SC::InitClass<ConfigManager>();
        SC::InitClass<SDKManager>();
        SC::InitClass<AdManager>();
        eng::Node::Create("Timers")->AddComponent<TimerComponent>();
        role = SC::GetC<RoleData>();
        ads = SC::GetC<AdManager>();
        sdks = SC::GetC<SDKManager>();
    }
    void TearDown() override {
        ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static void ResetAll() {
        eng::Engine::Reset();
        SC::ResetForTests();
    }

    // The configuration has loaded: the adapters are chosen.
    void Configure(const std::string& config = kConfig) {
        SC::GetC<ConfigManager>()->config = eng::JsonValue::Parse(config);
        sdks->InitData();
    }
    static void Step(float seconds, float dt = 1.0f / 60.0f) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) eng::Engine::Tick(dt);
    }
    bool TempFlag(const std::string& key) {
        eng::Json v = role->GetRoleTempData(key, false);
        return v && v->AsBool();
    }

    // A rewarded-ad button as a screen template would make it, with
    // listeners counting its reward and close actions.
    struct AdButton {
        ADComponent* ad = nullptr;
        eng::Button* button = nullptr;
        eng::Node* ready = nullptr;
        eng::Node* unready = nullptr;
        int rewards = 0;
        int closes = 0;
    };
    void MakeButton(const std::string& id, AdButton& out) {
        std::string text = R"({"name":"AdButton","components":[{"type":"Button"},{"type":"ADComponent","ADID":")" +
                           id + R"(","ADReadyShow":"Ready","ADUnReadyShow":"UnReady"}],)"
                                R"("children":[{"name":"Ready"},{"name":"UnReady"}]})";
        eng::Node* node = eng::Instantiate(eng::Template::Parse(text));
        out.ad = node->GetComponent<ADComponent>();
        out.button = node->GetComponent<eng::Button>();
        out.ready = node->Find("Ready");
        out.unready = node->Find("UnReady");
        AdButton* self = &out;
        out.ad->RewardEvent.AddListener(std::function<void()>([self] { ++self->rewards; }));
        out.ad->CloseEvent.AddListener(std::function<void()>([self] { ++self->closes; }));
    }

    std::string dir;
    RoleData* role = nullptr;
    AdManager* ads = nullptr;
    SDKManager* sdks = nullptr;
};
