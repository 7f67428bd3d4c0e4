// Fetching configuration texts: walking a list of candidate files, and how
// the text fetch treats the URL it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ResourceManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

class CandidateTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        MakeLoader();
        SC::InitClass<ResourceManager>();
        resources = SC::GetC<ResourceManager>();
        WriteRaw("Config/Empty.json", "");
        WriteRaw("Config/Full.json", "full");
        WriteRaw("Config/Other.json", "other");
    }

    // Runs LoadJsonBase over the named files (relative to the assets) from
    // index `next` and records what reached the callbacks.
    void Walk(const std::vector<std::string>& files, std::size_t next = 0) {
        std::vector<std::string> urls;
        for (const auto& file : files) urls.push_back(Url(file));
        resources->LoadJsonBase(urls, TextAction::From([this](const std::string& text) { texts.push_back(text); }),
                                next, eng::RunAction::From([this] { ++nexts; }));
    }

    ResourceManager* resources = nullptr;
    std::vector<std::string> texts;
    int nexts = 0;
};

TEST_F(CandidateTest, TheFirstCandidateWithTextIsHandedOn) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::size_t next;
        std::vector<std::string> texts;
        int nexts;
    };
    const Case cases[] = {
        {"missing and empty ones are passed over", {"Config/None.json", "Config/Empty.json", "Config/Full.json"}, 0,
         {"full"}, 0},
        {"only the first text counts", {"Config/Full.json", "Config/Other.json"}, 0, {"full"}, 0},
        {"the walk starts at next", {"Config/Full.json", "Config/Other.json"}, 1, {"other"}, 0},
        {"none left: callbacknext alone", {"Config/None.json", "Config/Empty.json"}, 0, {}, 1},
        {"next past the end: callbacknext alone", {"Config/Full.json"}, 1, {}, 1},
        {"no candidates: callbacknext alone", {}, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts.clear();
        nexts = 0;
        Walk(c.files, c.next);
        Step(10);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(nexts, c.nexts);
    }
}

TEST_F(CandidateTest, WithNoCandidateLeftCallbacknextRunsAtOnce) {
    Walk({"Config/Full.json"}, 1);
    EXPECT_EQ(nexts, 1);  // no fetch is needed to know there is nothing left
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
}

TEST_F(CandidateTest, CandidatesAreFetchedOneAtATime) {
    Walk({"Config/None.json", "Config/Full.json"});
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(10);
    EXPECT_EQ(texts, std::vector<std::string>{"full"});
}

// Inside the macOS editor a bare path gets "file://" in front; a URL that
// has it already is fetched as it is.
TEST_F(CandidateTest, TheMacEditorPutsFileInFrontOnlyWhereItIsMissing) {
    eng::AppInfo::SetPlatform(eng::Platform::OSXEditor);
    std::vector<std::string> got;
    auto record = TextAction::From([&](const std::string& text) { got.push_back(text); });
    eng::LogCapture log;
    SC::GameManager->LoadTxt(assets + "/Config/Full.json", record);
    SC::GameManager->LoadTxt(Url("Config/Other.json"), record);
    SC::GameManager->LoadTxt(assets + "/Config/None.json", record);
    Step(5);
    EXPECT_EQ(got, (std::vector<std::string>{"full", "other", ""}));
    // The failure line names the URL as fetched, with its "file://".
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseFail:" + Url("Config/None.json")))
        << ::testing::PrintToString(log.Texts());
}

// Elsewhere the URL is fetched as given: a bare path is no URL.
TEST_F(CandidateTest, OutsideTheMacEditorABarePathIsNotFetched) {
    std::vector<std::string> got;
    eng::LogCapture log;
    SC::GameManager->LoadTxt(assets + "/Config/Full.json",
                             TextAction::From([&](const std::string& text) { got.push_back(text); }));
    Step(5);
    EXPECT_EQ(got, std::vector<std::string>{""});
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseFail:" + assets + "/Config/Full.json"));
}

}  // namespace
