// The effects' template store: effect camera, layers and parents.
#include "framework/CParticleManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ConfigManager.h"
#include "framework/PoolManager.h"
#include "framework/SC.h"
#include "framework/TimerComponent.h"
#include "framework/TimerManager.h"
#include "tests/support/ElementStoreTestSupport.h"

namespace {

using eng::NodeRef;
using eng::ParamArray;

using pooltest::Requester;

// Follows effects from request to recovery: a request either gets a copy at once or waits until
// its template arrives, and the copy is then given a parent and a layer. What CParticleManager
// sets up depends on the nodes it finds in the scene while starting. SetUp therefore only makes
// the canvas and the timer node, and each test adds its own nodes before calling Start. Arrive
// hands over a template as JSON, and the requester records the copies it receives.
class Effects : public pooltest::PoolServices {
protected:
    void SetUp() override {
        PoolServices::SetUp();
        canvas = eng::Node::Create("Canvas");
        eng::Node::Create("Clock")->AddComponent<TimerComponent>();
    }
    CParticleManager* Start() {
        SC::InitClass<CParticleManager>();
        return SC::GetC<CParticleManager>();
    }
    void Arrive(CParticleManager* effects, const std::string& json) { pooltest::Arrive(*effects, json); }

    eng::Node* canvas = nullptr;
    Requester requester;
};

TEST_F(Effects, WithoutTheEffectCameraNothingIsLoadedOrMade) {
    CParticleManager* effects = Start();
    // The parent for effects is made even though the camera is missing; the pool, the picture and
    // the list file are not.
    EXPECT_TRUE(effects->mTransParicleParent);
    EXPECT_EQ(eng::Scene::Find("ParticleParent"), effects->mTransParicleParent.Get());
    EXPECT_FALSE(effects->mCameraParticle);
    EXPECT_FALSE(effects->ParticlePool);
    EXPECT_EQ(eng::Scene::Find("Canvas/RawImageObj"), nullptr);
    EXPECT_TRUE(SC::GetC<ConfigManager>()->loadArray.empty());

    effects->CreateObjNoRecover("WinEff", true, requester.Callback());
    EXPECT_TRUE(requester.calls.empty());
    // The request is dropped and not queued, so a template that arrived later would not serve it.
    EXPECT_TRUE(effects->workCallback.empty());
}

TEST_F(Effects, TheEffectCameraBringsTheListFileAndThePictureNode) {
    // Has to exist before Start, which looks for a node of this name and makes one only if there
    // is none.
    eng::Node* existing = eng::Node::Create("ParticleParent");
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    EXPECT_EQ(effects->mTransParicleParent.Get(), existing);
    ASSERT_EQ(SC::GetC<ConfigManager>()->loadArray.size(), 1u);
    EXPECT_EQ(SC::GetC<ConfigManager>()->loadArray[0].first, "Config\\ParticlePath");
    EXPECT_EQ(effects->ParticlePool.Get(), eng::Scene::Find("ParticlePoolParent"));

    eng::Node* image = eng::Scene::Find("Canvas/RawImageObj");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(effects->mRawImageObj.Get(), image);
    EXPECT_EQ(image->LocalPosition(), eng::Vector3::zero());
    auto* raw = image->GetComponent<eng::RawImage>();
    ASSERT_NE(raw, nullptr);
    // The picture measures 720 by 1280; if it took raycasts it would catch pointer input meant for
    // whatever lies beneath it.
    EXPECT_FALSE(raw->raycastTarget);
    auto* rect = image->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size(), eng::Vector2(720.0f, 1280.0f));
}

TEST_F(Effects, AnExistingPictureNodeIsKept) {
    eng::Node* image = eng::Node::Create("RawImageObj", canvas);
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    EXPECT_EQ(effects->mRawImageObj.Get(), image);
    // Still one child: the node that was already there is used and no second one is added.
    EXPECT_EQ(canvas->ChildCount(), 1u);
}

TEST_F(Effects, EffectsForTheInterfaceGoOnTheirLayerUnderParticleParent) {
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    Arrive(effects, R"({"name":"GoldFly","children":[{"name":"Spark"}]})");

    effects->CreateObjNoRecover("GoldFly", true, requester.Callback());
    // The template has already arrived, so the copy is handed over within the call, without a
    // frame passing.
    ASSERT_EQ(requester.calls.size(), 1u);
    NodeRef ui = requester.Copy(0);
    EXPECT_EQ(ui->Parent(), effects->mTransParicleParent.Get());
    EXPECT_EQ(ui->Layer(), 9);
    // The layer is set on the children too; setting it on the top node alone would leave "Spark"
    // on its old layer.
    EXPECT_EQ(ui->Find("Spark")->Layer(), 9);

    // Applies to interface effects made from now on, in place of the 9 used before.
    effects->SetParticleLayer(5);
    effects->CreateObjNoRecover("GoldFly", true, requester.Callback());
    EXPECT_EQ(requester.Copy(1)->Layer(), 5);

    eng::Node* elsewhere = eng::Node::Create("Elsewhere");
    effects->ThrowIntoPool(requester.Copy(1));
    EXPECT_EQ(requester.Copy(1)->Parent(), effects->ParticlePool.Get());
    // Moved out of the pool's node so that the check below can tell an untouched parent from one
    // that was set again.
    requester.Copy(1)->SetParent(elsewhere);
    // The copy just returned is the only free one, since the first is still in use. It was on
    // layer 5 and must come back on layer 0, because world effects do not keep the interface
    // layer.
    effects->CreateObjNoRecover("GoldFly", false, requester.Callback());
    NodeRef world = requester.Copy(2);
    EXPECT_EQ(world, requester.Copy(1));  // reused
    EXPECT_EQ(world->Layer(), 0);
    EXPECT_EQ(world->Parent(), elsewhere);  // left where it is
}

TEST_F(Effects, AWaitingEffectWithoutACallbackOrWhoseRequesterIsGoneGetsNoCopy) {
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    // Held by pointer so that it can be destroyed while its request is still waiting for the
    // template.
    auto gone = std::make_unique<Requester>();
    effects->CreateObjNoRecover("GoldFly", true, {});
    effects->CreateObj("GoldFly", false, 1.0f, gone->Callback());
    effects->CreateObjNoRecover("GoldFly", true, requester.Callback());
    gone.reset();
    // Counted after the requests and before the template arrives. Of three waiting requests one
    // has no callback and one has lost its requester, so only one node may be added.
    std::size_t before = eng::Scene::AllNodes().size();
    Arrive(effects, R"({"name":"GoldFly"})");
    ASSERT_EQ(requester.calls.size(), 1u);
    EXPECT_EQ(eng::Scene::AllNodes().size(), before + 1);  // the one copy somebody holds
    EXPECT_EQ(requester.Copy(0)->Parent(), effects->mTransParicleParent.Get());
}

TEST_F(Effects, TimedEffectsAreRecoveredUnderTheirOwnTimerNames) {
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    effects->CreateObj("WinEff", true, 1.0f, requester.Callback());  // waits for its template
    Arrive(effects, R"({"name":"WinEff"})");
    ASSERT_EQ(requester.calls.size(), 1u);
    NodeRef copy = requester.Copy(0);
    EXPECT_EQ(copy->Parent(), effects->mTransParicleParent.Get());
    EXPECT_EQ(copy->Layer(), 9);
    eng::Engine::Tick(0.1f);
    // The timer's name is the manager's name with a number, starting at 0, which keeps these
    // timers apart from those of other stores.
    EXPECT_TRUE(SC::GetC<TimerManager>()->GetGroup(TimerType::Normal)->TimeIsRun("CParticleManager0"));
    // Ten more ticks bring the total to 1.1 seconds, a little past the requested 1.0, so rounding
    // in the sum of 0.1 steps does not matter.
    for (int i = 0; i < 10; ++i) eng::Engine::Tick(0.1f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), effects->ParticlePool.Get());
    // The name is back to the template's own, which is the one the next request will ask for.
    EXPECT_EQ(copy->Name(), "WinEff");
}

TEST_F(Effects, AMissingTemplateIsLoggedUnderTheEffectsName) {
    eng::Node::Create("CameraParticle");
    CParticleManager* effects = Start();
    eng::LogCapture log;
    effects->elementNameList = {"Sources/Prefab/Particle/Gone.prefab"};
    // An empty template stands for a failed load. The index 0 leads to the path in
    // elementNameList, and that path is what the message shows.
    effects->OnTemplate(0, eng::Template());
    EXPECT_TRUE(log.Has("ParticleManager load fail Sources/Prefab/Particle/Gone.prefab"));
}

}  // namespace
