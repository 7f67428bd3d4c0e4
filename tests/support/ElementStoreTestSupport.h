#pragma once
// Helpers of the object-pool tests: a fixture with the services the pools
// call, a requester that records the creation callbacks it gets, and the
// arrival of a template. Timers advance through
// the game's own TimerComponent on a node, stepped by the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/PoolManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace pooltest {

// Records the creation callbacks and delayed callbacks it receives.
struct Requester : eng::Tracked {
    struct Call {
        eng::NodeRef copy;
        eng::ParamArray param;
    };
    std::vector<Call> calls;
    int delayed = 0;

    void OnCreated(const eng::ParamArray& args) {
        calls.push_back({eng::ParamAt<eng::NodeRef>(args, 0), eng::ParamAt<eng::ParamArray>(args, 1)});
    }
    void OnReturned() { ++delayed; }
    eng::RunActionParam Callback() { return eng::RunActionParam::Bind(this, &Requester::OnCreated); }
    eng::RunAction Delayed() { return eng::RunAction::Bind(this, &Requester::OnReturned); }
    eng::NodeRef Copy(std::size_t i) const { return i < calls.size() ? calls[i].copy : eng::NodeRef(); }
};

// A fresh scene and registry with the services the pools call: timers,
// the configuration store and the object pool. Emptied again afterwards.
class PoolServices : public ::testing::Test {
protected:
    void SetUp() override {
        SC::ResetForTests();
        eng::Engine::Reset();
        SC::InitClass<TimerManager>();
        SC::InitClass<ConfigManager>();
        SC::InitClass<PoolManager>();
    }
    void TearDown() override {
        SC::ResetForTests();
        eng::Engine::Reset();
    }
};

// The template `json` arrives as the store's next list entry.
inline void Arrive(ElementStore& store, const std::string& json) {
    store.elementNameList.push_back("Sources/Prefab/entry.prefab");
    store.OnTemplate(static_cast<int>(store.elementNameList.size()) - 1, eng::Template::Parse(json));
}

}  // namespace pooltest
