// The game's own element templates and their list file, loaded the way the
// game loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "game/GameComponents.h"
#include "framework/GameElementManager.h"
#include "framework/GameManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace fs = std::filesystem;

namespace {

// Checks the real element templates in two ways. The first tests parse the files of the source
// tree directly and inspect the copies made from them; the later ones run the store against the
// data packed by the build and tick the engine by hand until the templates have arrived. The
// service registry and the engine are global, so the fixture resets both around each test, and the
// loading tests then initialise just the services they need.
const fs::path kSource = fs::path(VANDREL_SOURCE_DIR) / "data";

// Binary mode keeps the bytes as they are stored. A file that cannot be opened gives an empty
// string rather than an error, so the callers have to check what they parse from it.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the paths in the order of the list file. A list that is missing, unreadable or not an
// array gives an empty vector, which the caller must rule out, or its loop would check nothing.
std::vector<std::string> ListedPaths() {
    std::vector<std::string> paths;
    eng::Json list = eng::JsonValue::Parse(ReadAll(kSource / "Sources/Config/GameElementPath.json"));
    if (!list || !list->IsArray()) return paths;
    for (const eng::Json& entry : list->Items()) paths.push_back(eng::JsonGet(entry, "Path")->AsString());
    return paths;
}

class ElementData : public ::testing::Test {
protected:
    void SetUp() override {
        LinkGameComponents();  // as the game does before its first scene: every script a template names
        SC::ResetForTests();
        eng::Engine::Reset();
    }
    void TearDown() override {
        SC::ResetForTests();
        eng::Engine::Reset();
    }
};

TEST_F(ElementData, EveryListedTemplateIsThereAndCopiesCleanly) {
    std::vector<std::string> paths = ListedPaths();
    ASSERT_FALSE(paths.empty());
    std::set<std::string> names;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        eng::Template tmpl = eng::Template::Parse(ReadAll(kSource / path), &error);
        ASSERT_TRUE(tmpl.Valid()) << error;
        EXPECT_EQ(tmpl.Name(), fs::path(path).stem().string());  // the loader looks it up by file name
        // The set does two jobs: insert() reports a name that was already taken, even by a file in
        // another folder, and the folder scan at the end looks its files up here.
        EXPECT_TRUE(names.insert(tmpl.Name()).second) << "two templates named " << tmpl.Name();

        eng::LogCapture log;  // unknown script types and bad fields are warned about
        eng::Node* copy = eng::Instantiate(tmpl);
        ASSERT_NE(copy, nullptr);
        // The message is evaluated only when the expectation fails, so front() is not reached
        // while the list of lines is empty.
        EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    }
    // Every template of the folder is in the list.
    for (const auto& entry : fs::directory_iterator(kSource / "Sources/Prefab/GameElement")) {
        // The scan covers the folder's direct entries only, since directory_iterator does not
        // descend into subfolders. Files with another extension need no place in the list.
        if (entry.path().extension() == ".prefab") {
            EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path() << " is not listed";
        }
    }
}

TEST_F(ElementData, ThePiecesCarryWhatTheBoardAndTheAnimationsUse) {
    auto copy = [](const std::string& name) {
        return eng::Instantiate(eng::Template::Parse(ReadAll(kSource / "Sources/Prefab/GameElement" / (name + ".prefab"))));
    };
    // Pickable pieces: a collider on the occupant node itself, in layer 8.
    for (const char* name : {"obs1_1", "people_1", "people_2", "people_3", "friend1_2", "friend2_1"}) {
        SCOPED_TRACE(name);
        eng::Node* piece = copy(name);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Layer(), 8);
        EXPECT_NE(piece->GetComponent<eng::BoxCollider>(), nullptr);
        // Unlike the collider, the animator may sit on a node below the piece.
        EXPECT_NE(piece->GetComponentInChildren<eng::Animator>(), nullptr);
    }
    // A friend block covers its two cells from the anchor's centre.
    eng::Node* upright = copy("friend1_2");
    // The ray starts 5 units up at z = 1 and points straight down, so a collider that covered only
    // the cell around the origin would be missed.
    eng::Ray up(eng::Vector3(0, 5, 1), eng::Vector3::down());  // over the cell above the anchor
    EXPECT_TRUE(upright->GetComponent<eng::BoxCollider>()->Intersect(up, 100, nullptr));
    eng::Node* flat = copy("friend2_1");
    // The same probe turned to the other axis: x = 1 instead of z = 1, for the block that lies
    // flat.
    eng::Ray right(eng::Vector3(1, 5, 0), eng::Vector3::down());  // over the cell right of it
    EXPECT_TRUE(flat->GetComponent<eng::BoxCollider>()->Intersect(right, 100, nullptr));

    eng::Node* people = copy("people_1");
    auto* animator = people->GetComponentInChildren<eng::Animator>();
    for (const char* parameter : {"Jump", "JumpOver", "Blink", "Tread"}) EXPECT_TRUE(animator->HasParameter(parameter));

    eng::Node* bubble = copy("TipNode");
    ASSERT_NE(bubble->Find("Node/Text"), nullptr);
    EXPECT_NE(bubble->Find("Node/Text")->GetComponent<eng::Text>(), nullptr);
}

// Loads through the game's own loader from the packed data of this build.
class QuietGameManager : public GameManager {
public:
    void Awake() override {}  // no start-up: the test sets up what it needs
};

TEST_F(ElementData, ThePackedListLoadsOneTemplateAfterTheOtherAndAnswersWaitingRequests) {
    // Templates come from the build's packed data, while the list text below is read from the
    // source tree. The two must match: a path listed there but not packed would keep the store
    // from reaching the full count.
    eng::AppInfo::SetStreamingAssetsPath(VANDREL_BINARY_DIR "/data");
    SC::GameManager = eng::Node::Create("Canvas")->AddComponent<QuietGameManager>();
    SC::InitClass<ResourceManager>();
    SC::InitClass<TimerManager>();
    SC::InitClass<ConfigManager>();
    SC::InitClass<PoolManager>();
    SC::InitClass<GameElementManager>();
    auto* store = SC::GetC<GameElementManager>();

    std::vector<std::string> arrived;
    // Both requests are made before any template is there, so they have to wait. The callbacks
    // hold arrived by reference, which is why it is declared first and lives until the end of the
    // test.
    store->CreateObjNoRecover("Map", eng::RunActionParam::From([&](const eng::ParamArray& args) {
                                  arrived.push_back(eng::ParamAt<eng::NodeRef>(args, 0)->Name());
                              }));
    store->CreateObjNoRecover("GuideTipHand", eng::RunActionParam::From([&](const eng::ParamArray& args) {
                                  arrived.push_back(eng::ParamAt<eng::NodeRef>(args, 0)->Name());
                              }));

    eng::LogCapture log;
    store->OnConfigText(ReadAll(kSource / "Sources/Config/GameElementPath.json"));
    std::size_t total = store->elementNameList.size();
    ASSERT_GT(total, 2u);
    EXPECT_TRUE(store->elementBaseArray.empty());  // nothing before a later frame

    std::size_t lastCount = 0;
    // The loop stops as soon as every template is in. The limit of 20 frames per template, 600 for
    // a list of 30, turns a stalled load into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 20 * static_cast<int>(total) && store->elementBaseArray.size() < total; ++frame) {
        eng::Engine::Tick(0.016f);
        // Strictly one template at a time.
        EXPECT_LE(store->elementBaseArray.size(), lastCount + 1);
        // Kept for the next frame's comparison: a single frame that added two templates would
        // exceed lastCount + 1.
        lastCount = store->elementBaseArray.size();
    }
    EXPECT_EQ(store->elementBaseArray.size(), total) << (log.Lines().empty() ? "" : log.Texts().back());
    // Each request is answered when its own template arrives, so this order follows the list file
    // and not the order of the requests. Moving either entry in the list can change it.
    EXPECT_EQ(arrived, (std::vector<std::string>{"Map(Clone)", "GuideTipHand(Clone)"}));
    EXPECT_TRUE(store->workCallback.empty());
}

TEST_F(ElementData, AnArchiveThatCannotBeFetchedStopsTheLoading) {
    eng::AppInfo::SetStreamingAssetsPath(VANDREL_BINARY_DIR "/data");
    SC::GameManager = eng::Node::Create("Canvas")->AddComponent<QuietGameManager>();
    SC::InitClass<ResourceManager>();
    SC::InitClass<ConfigManager>();
    SC::InitClass<GameElementManager>();
    auto* store = SC::GetC<GameElementManager>();

    eng::LogCapture log;
    // The second path names a template that does exist, so an empty store at the end shows that
    // loading stopped at the first entry, not that there was nothing to load.
    store->OnConfigText(R"([{"Path":"Sources/Prefab/GameElement/Missing.prefab"},
                            {"Path":"Sources/Prefab/GameElement/Map.prefab"}])");
    for (int frame = 0; frame < 30; ++frame) eng::Engine::Tick(0.016f);
    EXPECT_TRUE(log.Contains("LoadAssetBundle Fail!"));
    EXPECT_TRUE(store->elementBaseArray.empty());  // later entries wait for ever
}

}  // namespace
