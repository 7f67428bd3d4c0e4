// The game elements' template store and copy pools.
#include "framework/GameElementManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/ConfigManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "framework/TimerComponent.h"
#include "framework/TimerManager.h"
#include "tests/support/ElementStoreTestSupport.h"

namespace {

using eng::NodeRef;
using eng::ParamArray;

using pooltest::Requester;

// Drives the element store through its whole cycle: a request waits until its template arrives, is
// answered with a copy, and the copy goes back to a pool by hand or when its lifetime runs out, to
// be handed out again. Templates are fed in from short JSON texts and time passes only through
// Step(), so each test decides the order of events. The Requester records the copies, parameters
// and end-of-life calls it receives. The pool node has to exist before the store is initialised,
// as the store looks for it then and otherwise makes its own.
class GameElementPools : public pooltest::PoolServices {
protected:
    void SetUp() override {
        PoolServices::SetUp();
        canvas = eng::Node::Create("Canvas");
        eng::Node::Create("GameElementPool", canvas);
        eng::Node::Create("Clock")->AddComponent<TimerComponent>();
        SC::InitClass<GameElementManager>();
        store = SC::GetC<GameElementManager>();
    }

    // Gives the store a template made from the JSON text, so a test can choose the exact moment at
    // which a waiting name becomes available.
    void Arrive(const std::string& json) { pooltest::Arrive(*store, json); }
    // Ticks whole frames until the given time has passed. The margin of 1e-4 absorbs float
    // rounding: 19 additions of 0.1 may end slightly below 1.9, and without the margin that would
    // cost a twentieth tick.
    void Step(float seconds, float frame = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) eng::Engine::Tick(frame);
    }
    // Returns the store's own list by reference, oldest parked copy first. A name under which
    // nothing was parked reads as an empty list.
    std::vector<NodeRef>& Pooled(const std::string& name) { return store->elementPoolArray[name]; }
    TimerCount& Normal() { return *SC::GetC<TimerManager>()->GetGroup(TimerType::Normal); }

    eng::Node* canvas = nullptr;
    GameElementManager* store = nullptr;
    Requester requester;
};

TEST_F(GameElementPools, InitPutsTheListFileIntoTheConfigurationChain) {
    EXPECT_EQ(store->GameElementPool.Get(), eng::Scene::Find("Canvas/GameElementPool"));
    auto& chain = SC::GetC<ConfigManager>()->loadArray;
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].first, "Config\\GameElementPath");

    // The chain hands over the text; entries keep file order, array or object.
    eng::LogCapture log;
    // The middle entry has no "Path": it is left out with a warning, and its neighbours keep their
    // order.
    chain[0].second(R"([{"Path":"Sources/Prefab/GameElement/Map.prefab"},{"Other":1},{"Path":"B.prefab"}])");
    EXPECT_EQ(store->elementNameList,
              (std::vector<std::string>{"Sources/Prefab/GameElement/Map.prefab", "B.prefab"}));
    ASSERT_TRUE(store->config);
    EXPECT_TRUE(store->config->IsArray());
    EXPECT_TRUE(log.Contains("an entry without a \"Path\""));

    // Emptied so that the next check sees only what the object form of the list adds.
    store->elementNameList.clear();
    store->OnConfigText(R"({"a":{"Path":"One.prefab"},"b":{"Path":"Two.prefab"}})");
    EXPECT_EQ(store->elementNameList, (std::vector<std::string>{"One.prefab", "Two.prefab"}));

    store->elementNameList.clear();
    store->OnConfigText("not json");
    EXPECT_TRUE(store->elementNameList.empty());
    EXPECT_TRUE(log.Contains("Config\\GameElementPath is not a JSON array"));
}

TEST_F(GameElementPools, InsideTheEditorTheTemplateFolderIsListedInstead) {
    namespace fs = std::filesystem;
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    fs::path data = fs::temp_directory_path() / ("vandrel-editor-" + std::to_string(::getpid()));
    fs::create_directories(data / "Sources/Prefab/GameElement/Sub");
    for (const char* file : {"Sources/Prefab/GameElement/Map.prefab", "Sources/Prefab/GameElement/notes.txt",
                             "Sources/Prefab/GameElement/Sub/obs1_1.prefab"})
        std::ofstream(data / file) << "{}";
    // SetUp() has already started a store without the editor platform. Everything is reset, and
    // the platform and data path are set before the services start again, because the store
    // chooses its source of names while it is initialised. The fixture's own store pointer belongs
    // to the services dropped here, so the test fetches a new one.
    SC::ResetForTests();
    eng::Engine::Reset();
    eng::AppInfo::SetPlatform(eng::Platform::OSXEditor);
    eng::AppInfo::SetDataPath(data.string());
    SC::InitClass<ResourceManager>();
    SC::InitClass<ConfigManager>();
    SC::InitClass<GameElementManager>();
    auto* editor = SC::GetC<GameElementManager>();
    // Subfolders are searched too, notes.txt is left out for its extension, and the paths are
    // relative to the data folder, in the same form as in the list file.
    EXPECT_EQ(editor->elementNameList, (std::vector<std::string>{"Sources/Prefab/GameElement/Map.prefab",
                                                                 "Sources/Prefab/GameElement/Sub/obs1_1.prefab"}));
    // With the folder listed, the list file is not needed and nothing is queued in the
    // configuration chain.
    EXPECT_TRUE(SC::GetC<ConfigManager>()->loadArray.empty());
    fs::remove_all(data);
}

TEST_F(GameElementPools, APoolNodeIsMadeWhenTheSceneHasNone) {
    // This also drops the canvas and the pool node that SetUp() made, so the store finds none in
    // the scene.
    SC::ResetForTests();
    eng::Engine::Reset();
    eng::LogCapture log;  // no configuration store here
    SC::InitClass<GameElementManager>();
    auto* fresh = SC::GetC<GameElementManager>();
    ASSERT_TRUE(fresh->GameElementPool);
    EXPECT_EQ(fresh->GameElementPool->Name(), "GameElementPool");
    EXPECT_EQ(fresh->GameElementPool->Parent(), nullptr);
}

TEST_F(GameElementPools, RequestsBeforeTheTemplateAreAnsweredInOrderWhenItArrives) {
    // The loop index travels along as the request's parameter, so the order of the answers can be
    // read back below.
    for (int i = 0; i < 3; ++i) store->CreateObjNoRecover("Map", requester.Callback(), ParamArray{i});
    EXPECT_TRUE(requester.calls.empty());
    ASSERT_EQ(store->workCallback["Map"].size(), 3u);

    Arrive(R"({"name":"Map"})");
    ASSERT_EQ(requester.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& call = requester.calls[i];
        ASSERT_TRUE(call.copy);
        EXPECT_EQ(call.copy->Name(), "Map(Clone)");  // the platform's copy name
        EXPECT_EQ(eng::ParamAt<int>(call.param, 0, -1), i);
        // Compares each copy with all the earlier ones: three requests must give three different
        // nodes, not one node shared.
        for (int j = 0; j < i; ++j) EXPECT_NE(call.copy, requester.calls[j].copy);
    }
    EXPECT_EQ(store->workCallback.count("Map"), 0u);
    // Their records went back to the object pool and serve the next waiter.
    auto* pool = SC::GetC<PoolManager>();
    EXPECT_EQ(pool->mPool["CallbackItem"].size(), 3u);
    store->CreateObjNoRecover("Later", requester.Callback());
    // Three records had come back and the new waiter took one of them, 3 - 1 = 2, so no record was
    // made for it.
    EXPECT_EQ(pool->mPool["CallbackItem"].size(), 2u);
}

TEST_F(GameElementPools, AWaitingRequestWithoutACallbackGetsNoCopy) {
    store->CreateObjNoRecover("Map", {});
    store->CreateObjNoRecover("Map", requester.Callback());
    // Counted after the requests and before the arrival, so the difference below is just what
    // answering them created.
    std::size_t before = eng::Scene::AllNodes().size();
    Arrive(R"({"name":"Map"})");
    // Only the request with a callback gets a copy; nobody holds a stray one.
    ASSERT_EQ(requester.calls.size(), 1u);
    EXPECT_EQ(eng::Scene::AllNodes().size(), before + 1);
    EXPECT_EQ(store->workCallback.count("Map"), 0u);
    // Both records come back, including that of the request that got no copy.
    EXPECT_EQ(SC::GetC<PoolManager>()->mPool["CallbackItem"].size(), 2u);
}

TEST_F(GameElementPools, AWaitingCopyKeepsTheTemplatesOwnSwitch) {
    store->CreateObjNoRecover("Hidden", requester.Callback());
    Arrive(R"({"name":"Hidden","active":false})");
    ASSERT_EQ(requester.calls.size(), 1u);
    // A requester that had to wait may therefore receive a switched-off copy and must switch it on
    // itself if it needs it active.
    EXPECT_FALSE(requester.calls[0].copy->ActiveSelf());
    // Once loaded, copies are handed out switched on, before the call returns.
    store->CreateObjNoRecover("Hidden", requester.Callback());
    ASSERT_EQ(requester.calls.size(), 2u);
    EXPECT_TRUE(requester.calls[1].copy->ActiveSelf());
}

TEST_F(GameElementPools, ReturnedCopiesAreParkedOffAndReusedOldestFirst) {
    Arrive(R"({"name":"obs1_1"})");
    // Nothing is parked yet, so both calls make new copies of the template.
    NodeRef first = store->GetOneInstance("obs1_1");
    NodeRef second = store->GetOneInstance("obs1_1");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    store->ThrowIntoPool(first);
    store->ThrowIntoPool(second);
    store->ThrowIntoPool(first);  // twice: still once in its list
    // Null is ignored: the list below still holds exactly the two copies.
    store->ThrowIntoPool(nullptr);
    ASSERT_EQ(Pooled("obs1_1").size(), 2u);
    EXPECT_EQ(first->Name(), "obs1_1");  // the "(Clone)" suffix is dropped
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), store->GameElementPool.Get());

    EXPECT_EQ(store->GetOneInstance("obs1_1"), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(store->GetOneInstance("obs1_1"), second);
    // Both parked copies are out again, so the pool is empty and a third node is copied from the
    // template.
    NodeRef third = store->GetOneInstance("obs1_1");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(GameElementPools, TheKeyIsTheGivenNameOrTheNodesOwn) {
    eng::Node* loose = eng::Node::Create("people_1(Clone)");
    store->ThrowIntoPool(loose, "people_2");
    EXPECT_EQ(loose->Name(), "people_1(Clone)");  // a given name renames nothing
    EXPECT_EQ(Pooled("people_2").size(), 1u);

    eng::Node* other = eng::Node::Create("friend1_2(Clone)");
    // A given name that ends in "(Clone)" is treated differently from a plain one: the suffix is
    // cut off, the copy is filed under the cleaned name, and the node is renamed to it, here from
    // friend1_2(Clone) to friend2_1.
    store->ThrowIntoPool(other, "friend2_1(Clone)");
    EXPECT_EQ(other->Name(), "friend2_1");
    EXPECT_EQ(Pooled("friend2_1").size(), 1u);
}

TEST_F(GameElementPools, ACopyDestroyedWhileParkedIsPassedOver) {
    Arrive(R"({"name":"Eff"})");
    NodeRef a = store->GetOneInstance("Eff");
    NodeRef b = store->GetOneInstance("Eff");
    store->ThrowIntoPool(a);
    store->ThrowIntoPool(b);
    // This one was parked first and would be next in line. Its entry no longer leads to a live
    // node, so the request moves on to the second.
    a->Destroy();
    EXPECT_EQ(store->GetOneInstance("Eff"), b);
}

TEST_F(GameElementPools, ATimedCopyReturnsToThePoolAfterItsLifetime) {
    Arrive(R"({"name":"JumpStartEff"})");
    store->CreateObjBase("JumpStartEff", 2.0f, requester.Callback(), requester.Delayed(), ParamArray{7});
    ASSERT_EQ(requester.calls.size(), 1u);  // answered at once
    NodeRef copy = requester.calls[0].copy;
    // The counter has moved from 0 to 1 for one timer. The timer carries the number from before
    // the step, hence GameElementManager0 below.
    EXPECT_EQ(store->index, 1);

    // Stops just short of the 2 s lifetime; the 0.3 s further down carries the time to 2.2 s.
    // Leaving room on both sides keeps the test from depending on the exact frame in which the
    // timer ends.
    Step(1.9f);
    EXPECT_TRUE(Normal().TimeIsRun("GameElementManager0"));
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(requester.delayed, 0);
    Step(0.3f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), store->GameElementPool.Get());
    EXPECT_EQ(requester.delayed, 1);

    // The next request gets the same node back, switched on.
    store->CreateObj("JumpStartEff", 3.0f, requester.Callback());
    ASSERT_EQ(requester.calls.size(), 2u);
    EXPECT_EQ(requester.calls[1].copy, copy);
    EXPECT_TRUE(copy->ActiveSelf());
    Step(0.2f);
    // The second timer has its own number although the first has ended: numbers are not given
    // back.
    EXPECT_TRUE(Normal().TimeIsRun("GameElementManager1"));
}

TEST_F(GameElementPools, TheTimerNumberStartsAgainInsteadOfOverflowing) {
    Arrive(R"({"name":"JumpStartEff"})");
    // Starts from the largest 32-bit value. The next timer still takes 2147483647 as its number,
    // and the counter then goes to 0, since adding one to it would overflow a signed integer.
    store->index = std::numeric_limits<std::int32_t>::max();
    store->CreateObj("JumpStartEff", 1.0f, requester.Callback());
    EXPECT_EQ(store->index, 0);
    store->CreateObj("JumpStartEff", 1.0f, requester.Callback());
    EXPECT_EQ(store->index, 1);
    Step(0.2f);
    EXPECT_TRUE(Normal().TimeIsRun("GameElementManager2147483647"));
    EXPECT_TRUE(Normal().TimeIsRun("GameElementManager0"));
}

TEST_F(GameElementPools, AnEarlierLifetimeDoesNotTakeBackACopyHandedOutAgain) {
    // A refusal bubble shown for 3 s, returned after 1 s for the next one,
    // which gets the same node: it stays for its own 3 s.
    Arrive(R"({"name":"TipNode"})");
    store->CreateObjBase("TipNode", 3.0f, requester.Callback(), requester.Delayed());
    NodeRef bubble = requester.Copy(0);
    Step(1.0f);
    // Returned by hand at 1 s, while its first timer still has 2 s to run. That timer is not
    // cancelled: it still fires and makes its end-of-life call, but must leave the node alone.
    store->ThrowIntoPool(bubble);
    store->CreateObjBase("TipNode", 3.0f, requester.Callback(), requester.Delayed());
    ASSERT_EQ(requester.Copy(1), bubble);

    // The clock now stands at 3.2 s. The first lifetime ended at 3 s; the second began at 1 s and
    // lasts until 4 s.
    Step(2.2f);  // past the first lifetime
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_TRUE(Pooled("TipNode").empty());
    EXPECT_EQ(requester.delayed, 1);  // the first requester still hears of its end
    // At 4.2 s the second lifetime is over as well, and only now is the node parked.
    Step(1.0f);  // past the second one
    EXPECT_FALSE(bubble->ActiveSelf());
    EXPECT_EQ(Pooled("TipNode").size(), 1u);
    EXPECT_EQ(requester.delayed, 2);
}

TEST_F(GameElementPools, NoTimerWithoutAPositiveLifetime) {
    Arrive(R"({"name":"Map"})");
    store->CreateObjBase("Map", 0.0f, requester.Callback());
    store->CreateObj("Map", -1.0f, requester.Callback());
    store->CreateObjNoRecover("Map", requester.Callback());
    // The counter moves with each timer, so 0 means that none of the three requests started one:
    // not the zero, not the negative lifetime, nor the request without recovery.
    EXPECT_EQ(store->index, 0);
    // A hundred frames of one second each, long enough for a timer started by mistake to show
    // itself.
    Step(100.0f, 1.0f);
    ASSERT_EQ(requester.calls.size(), 3u);
    for (const auto& call : requester.calls) {
        EXPECT_TRUE(call.copy->ActiveSelf());
        EXPECT_NE(call.copy->Parent(), store->GameElementPool.Get());
    }
    EXPECT_TRUE(Pooled("Map").empty());
}

TEST_F(GameElementPools, AWaitingTimedRequestKeepsItsLifetime) {
    // The lifetime and the end-of-life callback have to wait together with the request. No time
    // passes between request and arrival, so the 1 s ends within the 1.2 s stepped below.
    store->CreateObjBase("TreadStarEff", 1.0f, requester.Callback(), requester.Delayed());
    Arrive(R"({"name":"TreadStarEff"})");
    ASSERT_EQ(requester.calls.size(), 1u);
    NodeRef copy = requester.calls[0].copy;
    Step(1.2f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Pooled("TreadStarEff").size(), 1u);
    EXPECT_EQ(requester.delayed, 1);
}

TEST_F(GameElementPools, ARecoveredCopyGoesBackUnderTheNameItWasHandedOutWith) {
    Arrive(R"({"name":"TipNode"})");
    // Renamed inside the creation callback, and again later.
    store->CreateObj("TipNode", 1.0f, eng::RunActionParam::From([](const ParamArray& args) {
                         eng::ParamAt<NodeRef>(args, 0)->SetName("Bubble");
                     }));
    // The creation callback keeps no reference to the copy, so the test finds it by the name it
    // was given there. This also proves that the callback ran before CreateObj returned.
    NodeRef copy = eng::Scene::Find("Bubble");
    ASSERT_TRUE(copy);
    Step(0.5f);
    copy->SetName("Renamed");
    Step(0.7f);
    // The pool key is fixed when the copy is handed out. Had it been read from the node at the
    // end, the copy would be filed under "Renamed" and later requests for TipNode would not find
    // it.
    EXPECT_EQ(Pooled("TipNode").size(), 1u);
    EXPECT_EQ(Pooled("Bubble").size(), 0u);
    EXPECT_EQ(Pooled("Renamed").size(), 0u);
    EXPECT_EQ(copy->Name(), "TipNode");
}

TEST_F(GameElementPools, AMissingTemplateIsLoggedAndTheNextEntryStillLoads) {
    eng::LogCapture log;
    store->elementNameList = {"Sources/Prefab/GameElement/Gone.prefab"};
    // An empty template is how a failed load reaches the store. The index 0 points into
    // elementNameList, which is why the list is filled first: the logged path comes from that
    // entry.
    store->OnTemplate(0, eng::Template());
    EXPECT_TRUE(log.Has("GameElementManager load fail Sources/Prefab/GameElement/Gone.prefab"));
    Arrive(R"({"name":"Map"})");
    EXPECT_EQ(store->elementBaseArray.count("Map"), 1u);

    // A second template of a taken name is not stored over the first.
    eng::Template first = store->elementBaseArray["Map"];
    // The extra child makes this template differ from the first, so the comparison below would
    // notice a replacement.
    Arrive(R"({"name":"Map","children":[{"name":"x"}]})");
    EXPECT_EQ(store->elementBaseArray["Map"], first);
    EXPECT_TRUE(log.Contains("a template named Map is loaded already"));
}

TEST_F(GameElementPools, RequestsForANameThatNeverLoadsStayQueued) {
    store->CreateObjNoRecover("Never", requester.Callback());
    Arrive(R"({"name":"Map"})");
    EXPECT_TRUE(requester.calls.empty());
    // The arrival of another template does not disturb the waiting request, and nothing is
    // reported to the requester.
    EXPECT_EQ(store->workCallback["Never"].size(), 1u);
}

TEST_F(GameElementPools, ACallbackOfADestroyedRequesterIsNotCalled) {
    // Held by pointer so that the requester can be destroyed while its two requests are still
    // waiting.
    auto gone = std::make_unique<Requester>();
    store->CreateObjNoRecover("Map", gone->Callback());
    store->CreateObj("Map", 1.0f, gone->Callback());  // a timed one too
    gone.reset();
    std::size_t before = eng::Scene::AllNodes().size();
    Arrive(R"({"name":"Map"})");  // must not reach the freed requester
    // Nobody would hold a copy made for it: none is made.
    EXPECT_EQ(eng::Scene::AllNodes().size(), before);
    // The records of both dropped requests are still returned, so a dead requester does not use
    // them up.
    EXPECT_EQ(SC::GetC<PoolManager>()->mPool["CallbackItem"].size(), 2u);
}

TEST_F(GameElementPools, TheFolderPoolKeepsOneFolderPerName) {
    eng::Node* node = eng::Node::Create("GuideTipHand");
    // This is a second pool, separate from the template copies above: it keeps its nodes in the
    // scene under Canvas/GameObjectPool, in a folder per name, and needs no template. Before
    // anything is parked, the lookups answer false and null.
    EXPECT_FALSE(store->DoPoolHasOne("GuideTipHand"));
    EXPECT_EQ(store->GetObjectFromPoolByName("GuideTipHand"), nullptr);

    store->ThrowObjectIntoPool(node);
    eng::Node* folder = eng::Scene::Find("Canvas/GameObjectPool/GuideTipHand");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(node->Parent(), folder);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_TRUE(store->DoPoolHasOne("GuideTipHand"));

    // Taking one switches it on and leaves it in its folder.
    EXPECT_EQ(store->GetObjectFromPool(node), node);
    EXPECT_TRUE(node->ActiveSelf());
    // A caller that wants the node elsewhere in the scene has to move it itself.
    EXPECT_EQ(node->Parent(), folder);

    // An empty folder answers a new copy of the node given.
    eng::Node* other = eng::Node::Create("Marker");
    NodeRef copy = store->GetObjectFromPool(other, "Elsewhere");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, other);
    // The copy is named after the node it was made from, not after the folder name "Elsewhere"
    // that was asked for.
    EXPECT_EQ(copy->Name(), "Marker(Clone)");
    EXPECT_EQ(store->GetObjectFromPool(nullptr), nullptr);
}

TEST_F(GameElementPools, GetObjectFromPoolByNodeNamesAFreshNodeAndCallsBack) {
    eng::Node* original = eng::Node::Create("Arrow");
    NodeRef made = store->GetObjectFromPoolByNode(original, "Arrow", requester.Callback(), ParamArray{1});
    ASSERT_TRUE(made);
    // Unlike GetObjectFromPool, which leaves the "(Clone)" suffix on a new copy, this call gives
    // it the requested name. That lets it be parked and found again under "Arrow".
    EXPECT_EQ(made->Name(), "Arrow");
    ASSERT_EQ(requester.calls.size(), 1u);
    EXPECT_EQ(requester.calls[0].copy, made);

    // Parks the node in the folder of its own name, so the next request for "Arrow" takes it from
    // there instead of copying the original again.
    store->ThrowObjectIntoPool(made);
    NodeRef again = store->GetObjectFromPoolByNode(original, "Arrow", requester.Callback());
    EXPECT_EQ(again, made);
    EXPECT_EQ(requester.calls.size(), 1u);  // taken under its own name: no callback
}

TEST_F(GameElementPools, TheEffectInterfaceDoesNothing) {
    store->LoadParticleBaseNode();
    store->DelayHidePlayEffect();
    // With the calls above showing no result, the answer false is all there is to check.
    EXPECT_FALSE(store->HasEffectInPool());
}

}  // namespace
