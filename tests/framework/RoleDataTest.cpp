// The player's values: stored values in the save file across restarts,
// temporary values on the role entity, announcements, and what happens to
// damaged save files and failed writes.
#include "framework/RoleData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/SC.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;
using eng::JsonValue;

// Reads both values back through role while the announcement is still running, so the recorded
// text shows that a new value is readable before its listeners are called. Set role before
// binding: OnGold uses it unchecked.
struct Subscriber : eng::Tracked {
    RoleData* role = nullptr;
    std::vector<std::string> heard;
    // Records "stored/temporary" with 0 for an absent side, so a stored 10 without a temporary
    // value gives "10/0".
    void OnGold(Entity*) {
        Json stored = role->GetRoleData("Gold", 0);
        Json temp = role->GetRoleTempData("Gold", 0);
        heard.push_back(stored->Dump() + "/" + temp->Dump());
    }
    void OnAny(Entity*) { heard.push_back("any"); }
};

class RoleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and the test's name keep tests that run side by side from sharing a save
        // file.
        dir = fs::temp_directory_path() /
              ("vandrel-roledata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a folder of the same name; a save file in it would spoil
        // the tests that expect a first start.
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::AppInfo::SetPersistentDataPath(dir.string());
        save = (dir / "kk.aka").string();
    }
    void TearDown() override {
        // The services go first, while the path and folder they work with still exist.
        SC::ResetForTests();
        eng::AppInfo::Reset();
        fs::remove_all(dir);
    }
    // A fresh start of the program: the registry and its services made anew.
    RoleData* Start() {
        // RoleData comes last because it takes its entity from EntityManager and announces through
        // BindPropManager. A second call in one test plays a restart: only the save file carries
        // over, and the pointer from the earlier call must be replaced by the new one.
        SC::ResetForTests();
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        SC::InitClass<RoleData>();
        return SC::GetC<RoleData>();
    }
    // The save file's text as the game would decode it; "" when it has none.
    std::string SavedText() {
        auto bytes = eng::Files::Read(save);
        if (!bytes) return "";
        auto text = CHelper::AESDecrypt(*bytes, CHelper::KeyText());
        // A file that exists but does not decrypt gives a marker instead of "", so a failed
        // comparison tells it from a missing file.
        return text ? *text : "<undecodable>";
    }
    void WriteRaw(const std::string& path, const std::string& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a following Start reads the file. Binary mode keeps the encrypted bytes unchanged.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Encoded(const std::string& text) { return *CHelper::AESEncrypt(text, CHelper::KeyText()); }

    fs::path dir;
    std::string save;
};

TEST_F(RoleDataTest, TheSaveFileIsInThePersistentFolder) { EXPECT_EQ(CHelper::GetPlayerDataPath(), save); }

TEST_F(RoleDataTest, AFirstStartWritesTheEmptyStore) {
    // The folder is empty and no setter is called, so the file checked below can only come from
    // initialisation.
    RoleData* role = Start();
    ASSERT_NE(role, nullptr);
    ASSERT_NE(role->storeProp, nullptr);
    EXPECT_EQ(role->storeProp->Dump(), "{}");
    EXPECT_EQ(SavedText(), "{}");
    EXPECT_EQ(role->entity, SC::GetC<EntityManager>()->GetMe());
    EXPECT_EQ(role->entity->ID, 0);
}

TEST_F(RoleDataTest, StoredValuesSurviveARestartAndTemporaryOnesDoNot) {
    RoleData* role = Start();
    role->SetRoleData("Gold", 150);
    role->SetRoleData("Level", 3);
    role->SetRoleData("SoundOff", true);
    // The dot is part of the key and opens no nested object, as the flat saved text below shows.
    role->SetRoleData("TipStep.2", 4);
    role->SetRoleTempData("MoveStep", 7);
    EXPECT_EQ(SavedText(), R"({"Gold":150,"Level":3,"SoundOff":true,"TipStep.2":4})");

    role = Start();
    EXPECT_EQ(role->GetRoleData("Gold", 0)->AsInt(), 150);
    EXPECT_EQ(role->GetRoleData("Level", 0)->AsInt(), 3);
    EXPECT_TRUE(role->GetRoleData("SoundOff", false)->AsBool());
    EXPECT_EQ(role->GetRoleData("TipStep.2", 0)->AsInt(), 4);
    EXPECT_EQ(role->GetRoleTempData("MoveStep", 0)->AsInt(), 0);
    // The entity made after the restart holds its own type and nothing of "MoveStep".
    EXPECT_EQ(role->customProp->Dump(), R"({"EntityType":1})");
}

TEST_F(RoleDataTest, ReadsGiveTheDefaultForAbsentAndNullKeys) {
    // A null in the file counts as absent, so "Gold" falls back to its default 0. A stored false
    // is a real value: "Off" stays false although its default is true.
    WriteRaw(save, Encoded(R"({"Gold":null,"Name":"kk","Off":false})"));
    RoleData* role = Start();
    struct Case {
        const char* key;
        Json def;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"Gold", JsonValue::Of(0), "0"},         {"Absent", JsonValue::Of(true), "true"},
        {"Name", JsonValue::Of(""), "\"kk\""},   {"Off", JsonValue::Of(true), "false"},
        {"Absent", JsonValue::Of("x"), "\"x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::JsonText(role->GetRoleData(c.key, c.def)), c.want) << c.key;
    // Without a default an absent key gives a null pointer, which callers must test before using
    // it.
    EXPECT_EQ(role->GetRoleData("Absent"), nullptr);
    EXPECT_EQ(role->GetRoleTempData("Absent"), nullptr);
    EXPECT_EQ(role->GetRoleDataBase("Name")->AsString(), "kk");
}

TEST_F(RoleDataTest, WritingNoneRemovesTheKeyFromTheFile) {
    RoleData* role = Start();
    role->SetRoleData("Gold", 5);
    role->SetRoleData("Level", 1);
    // Writing null drops the key altogether; the file does not keep "Gold":null.
    role->SetRoleData("Gold", nullptr);
    EXPECT_EQ(SavedText(), R"({"Level":1})");
    role->SetRoleTempData("Star", 2);
    role->SetRoleTempData("Star", nullptr);
    EXPECT_EQ(role->GetRoleTempData("Star"), nullptr);
}

TEST_F(RoleDataTest, EveryWriteAnnouncesItsKeyUnlessSilenced) {
    RoleData* role = Start();
    Subscriber sub;
    sub.role = role;
    auto* binds = SC::GetC<BindPropManager>();
    // With false as the last argument, binding itself calls nothing: the first entry heard belongs
    // to the first write.
    binds->BindCustomProp(role->entity, "Gold", CustomCallBackDelelage::Bind(&sub, &Subscriber::OnGold), false);

    role->SetRoleData("Gold", 10);
    role->SetRoleData("Gold", 10);  // no change test for stored writes
    role->SetRoleTempData("Gold", 3);
    role->SetRoleTempData("Gold", 3);  // nor for temporary ones
    // Four writes give four entries. Stored and temporary writes announce under the same key, so
    // one listener hears both and has to read the values to see which side changed.
    EXPECT_EQ(sub.heard, (std::vector<std::string>{"10/0", "10/0", "10/3", "10/3"}));

    sub.heard.clear();
    role->SetRoleData("Gold", 11, true);
    role->SetRoleTempData("Gold", 4, true);
    // Stored: 11 + 1 = 12. Temporary: 4 + 1 = 5. The two sums never mix, although the key is the
    // same.
    role->AddRoleData("Gold", 1, true);
    role->AddRoleTempData("Gold", 1, true);
    EXPECT_TRUE(sub.heard.empty());
    EXPECT_EQ(SavedText(), R"({"Gold":12})");  // silenced writes still reach the file
    EXPECT_EQ(role->GetRoleTempData("Gold")->AsInt(), 5);
}

TEST_F(RoleDataTest, AddsStartFromZeroAndSumInSinglePrecision) {
    RoleData* role = Start();
    role->AddRoleData("Gold", 25);
    role->AddRoleData("Gold", -5);
    EXPECT_EQ(SavedText(), R"({"Gold":20})");
    role->AddRoleData("Fraction", 0.1f);
    role->AddRoleData("Fraction", 0.2f);
    // Summed in doubles, 0.1 + 0.2 would print as 0.30000000000000004. The float sum rounds to the
    // float nearest 0.3 and is written in its short form.
    EXPECT_EQ(role->GetRoleData("Fraction")->Dump(), "0.3");  // 0.1f + 0.2f in floats
    role->AddRoleTempData("MoveStep", 1);
    // Both ways of adding work on the same value: 0 + 1 + 1 - 1 = 1.
    role->AddRoleTempDataBase("MoveStep", 1);
    role->AddRoleTempData("MoveStep", -1);
    EXPECT_EQ(role->GetRoleTempData("MoveStep")->Dump(), "1");
    role->SetRoleTempData("Text", "12.5");
    role->AddRoleTempData("Text", 1);  // a text holding a number is read as that number
    EXPECT_EQ(role->GetRoleTempData("Text")->Dump(), "13.5");
    role->SetRoleTempData("Flag", true);
    role->AddRoleTempData("Flag", 2);  // anything else counts as 0
    EXPECT_EQ(role->GetRoleTempData("Flag")->Dump(), "2");
}

// A stored "nan" or "inf", or a sum beyond the float range, would be saved
// as JSON null: it is stored as 0, with a warning.
TEST_F(RoleDataTest, AddingToNoFiniteNumberStoresZeroAndWarns) {
    RoleData* role = Start();
    for (const char* text : {"nan", "inf", "-inf", "infinity"}) {
        // A new capture for each text, so a warning from an earlier pass cannot satisfy this one.
        eng::LogCapture log;
        role->SetRoleData("Gold", text);
        role->AddRoleData("Gold", 5);
        EXPECT_EQ(role->GetRoleData("Gold")->Dump(), "0") << text;
        EXPECT_TRUE(log.Contains("is no finite number")) << text;
        role->SetRoleTempData("Step", text);
        role->AddRoleTempData("Step", 1);
        EXPECT_EQ(role->GetRoleTempData("Step")->Dump(), "0") << text;
    }
    // 3.0e38 fits a float, whose limit is about 3.4e38, but the sum 6.0e38 does not: it becomes
    // infinite and is replaced by 0.
    role->SetRoleData("Gold", 3.0e38);
    role->AddRoleData("Gold", 3.0e38f);
    EXPECT_EQ(SavedText(), R"({"Gold":0})");
    eng::LogCapture quiet;
    // The 0 put in place of the bad sum is an ordinary value: 0 + 2 = 2, and no further warning
    // follows.
    role->AddRoleData("Gold", 2);
    EXPECT_EQ(SavedText(), R"({"Gold":2})");
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(RoleDataTest, TemporaryValuesAreTheRoleEntitysCustomProperties) {
    RoleData* role = Start();
    auto* entities = SC::GetC<EntityManager>();
    EXPECT_EQ(role->customProp, role->entity->customProp);
    // Written past RoleData and read through it, then the other way round below: there is one set
    // of values with two ways in.
    entities->SetCustomProp(role->entity, "Star", JsonValue::Of(2));
    EXPECT_EQ(role->GetRoleTempData("Star", 0)->AsInt(), 2);
    role->SetRoleTempData("WriteTip", true);
    EXPECT_TRUE(entities->GetCustomProp(role->entity, "WriteTip")->AsBool());
}

TEST_F(RoleDataTest, StoredWritesBeforeTheFileIsReadWaitAndReachItAtInit) {
    WriteRaw(save, Encoded(R"({"Gold":1,"Level":2})"));
    SC::ResetForTests();
    SC::InitClass<BindPropManager>();
    SC::InitClass<EntityManager>();
    // Built by hand instead of through InitClass, so Init has not run, while the services it needs
    // are already registered.
    RoleData early;
    early.SetRoleData("Gold", 9);
    early.SetRoleData("Level", nullptr);
    EXPECT_EQ(early.storeProp, nullptr);
    EXPECT_EQ(early.GetRoleData("Gold", 0)->AsInt(), 0);  // not readable until Init
    EXPECT_EQ(SavedText(), R"({"Gold":1,"Level":2})");
    early.Init();
    EXPECT_EQ(early.GetRoleData("Gold", 0)->AsInt(), 9);
    // The waiting 9 replaces the loaded 1, but the waiting null does not remove "Level": the
    // loaded 2 stays. After Init the same call would drop the key.
    EXPECT_EQ(SavedText(), R"({"Gold":9,"Level":2})");
}

TEST_F(RoleDataTest, ATemporaryWriteBeforeInitInitialisesFirst) {
    WriteRaw(save, Encoded(R"({"Gold":4})"));
    SC::ResetForTests();
    SC::InitClass<BindPropManager>();
    SC::InitClass<EntityManager>();
    RoleData early;
    // Unlike a stored write this one does not wait: it runs the whole Init first, which also loads
    // the save file, so "Gold" is readable straight afterwards.
    early.SetRoleTempData("MoveStep", 1);
    ASSERT_NE(early.storeProp, nullptr);
    EXPECT_EQ(early.GetRoleData("Gold", 0)->AsInt(), 4);
    EXPECT_EQ(early.customProp, SC::GetC<EntityManager>()->GetMe()->customProp);
    EXPECT_EQ(early.GetRoleTempData("MoveStep", 0)->AsInt(), 1);
}

TEST_F(RoleDataTest, ADamagedSaveFileIsKeptAsideAndReported) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string valid = Encoded(R"({"Gold":5})");
    // The damage strikes at different stages: the bytes may not decrypt, the text may not parse,
    // or it may parse to a root that is no object. The two deeply nested texts would exhaust the
    // stack of a parser that recurses without a limit.
    const std::vector<Case> cases = {
        {"a length that is not whole blocks", valid.substr(0, valid.size() - 3)},
        {"an empty file", ""},
        {"another key", *CHelper::AESEncrypt(R"({"Gold":5})", std::string(32, 'Z'))},
        {"not JSON", Encoded("Gold=5")},
        {"an array root", Encoded("[1,2]")},
        {"a text root", Encoded("\"gold\"")},
        {"30 KB of opening brackets", Encoded(std::string(30000, '['))},
        {"a valid value nested 100,000 deep", Encoded(std::string(100000, '[') + std::string(100000, ']'))},
    };
    for (const auto& c : cases) {
        // The copy kept for the previous case must go, or it could be taken for this one's.
        fs::remove(dir / "kk.aka.bad");
        WriteRaw(save, c.bytes);
        eng::LogCapture log;
        RoleData* role = Start();
        EXPECT_EQ(role->storeProp->Dump(), "{}") << c.what;
        EXPECT_EQ(SavedText(), "{}") << c.what;
        // The copy must hold the damaged bytes exactly as they were, not a re-encoded form.
        EXPECT_EQ(eng::Files::Read(save + ".bad"), c.bytes) << c.what;
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains("kk.aka.bad")) << c.what;
        EXPECT_FALSE(log.Contains(CHelper::KeyText())) << c.what;
    }
}

TEST_F(RoleDataTest, ASaveFileThatCannotBeReadIsKeptAsideToo) {
    // Reading fails here before there is any content to judge. A directory can still be renamed,
    // which frees the name for a new save file.
    fs::create_directories(save);  // "kk.aka" exists but is no file
    fs::remove_all(dir / "kk.aka.bad");
    eng::LogCapture log;
    RoleData* role = Start();
    EXPECT_EQ(role->storeProp->Dump(), "{}");
    EXPECT_TRUE(fs::is_directory(save + ".bad"));
    EXPECT_EQ(SavedText(), "{}");
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
}

TEST_F(RoleDataTest, AGoodStartLogsNothingAndLeavesNoOtherFiles) {
    // The capture spans both starts: one without a save file and one with a good file.
    eng::LogCapture log;
    RoleData* role = Start();
    role->SetRoleData("Gold", 1);
    role = Start();
    EXPECT_TRUE(log.Lines().empty());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Neither a ".tmp" nor a ".bad" file may stay behind.
    EXPECT_EQ(names, std::vector<std::string>{"kk.aka"});
}

TEST_F(RoleDataTest, AFailedWriteKeepsTheOldFileWholeAndTheValueInMemory) {
    RoleData* role = Start();
    role->SetRoleData("Gold", 1);
    // Saves are written to this name first and then put in place of the old file. A directory here
    // blocks the first step, so the old file is never touched.
    fs::create_directories(save + ".tmp");  // the temporary file cannot be made
    eng::LogCapture log;
    Subscriber sub;
    sub.role = role;
    SC::GetC<BindPropManager>()->BindCustomProp(role->entity, "Gold",
                                                CustomCallBackDelelage::Bind(&sub, &Subscriber::OnGold), false);
    role->SetRoleData("Gold", 2);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(log.Contains(CHelper::KeyText()));
    EXPECT_EQ(SavedText(), R"({"Gold":1})");  // the old file, whole
    EXPECT_EQ(role->GetRoleData("Gold", 0)->AsInt(), 2);
    // The listener is called despite the failed write and already reads the new 2.
    EXPECT_EQ(sub.heard, std::vector<std::string>{"2/0"});

    fs::remove_all(save + ".tmp");
    // A save holds the whole store, not just the changed key, so the 2 that failed to reach the
    // file goes out together with "Level".
    role->SetRoleData("Level", 4);  // the next write rewrites everything
    EXPECT_EQ(SavedText(), R"({"Gold":2,"Level":4})");
}

TEST_F(RoleDataTest, ALeftoverTemporaryFileIsReplacedAndALinkThereIsNotFollowed) {
    RoleData* role = Start();
    std::string victim = (dir / "victim.txt").string();
    WriteRaw(victim, "keep me");
    // Opening this name for plain writing would follow the link and overwrite victim.txt.
    fs::create_symlink(victim, save + ".tmp");
    role->SetRoleData("Gold", 8);
    EXPECT_EQ(eng::Files::Read(victim), std::string("keep me"));
    EXPECT_EQ(SavedText(), R"({"Gold":8})");
    // symlink_status looks at the link itself, so even a link whose target is gone would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(save + ".tmp")));

    WriteRaw(save + ".tmp", "half a save from a crash");
    role->SetRoleData("Gold", 9);
    EXPECT_EQ(SavedText(), R"({"Gold":9})");
    EXPECT_FALSE(fs::exists(save + ".tmp"));
}

TEST_F(RoleDataTest, AMissingPersistentFolderIsMade) {
    // Two levels are missing, so making only the last folder would not be enough.
    fs::path deeper = dir / "not" / "yet";
    eng::AppInfo::SetPersistentDataPath(deeper.string());
    RoleData* role = Start();
    role->SetRoleData("Gold", 3);
    // SavedText reads from the fixture's own folder, so this file has to be read and decrypted
    // directly.
    auto bytes = eng::Files::Read((deeper / "kk.aka").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(CHelper::AESDecrypt(*bytes, CHelper::KeyText()), R"({"Gold":3})");
}

}  // namespace
