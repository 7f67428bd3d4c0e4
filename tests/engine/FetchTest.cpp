/*
 * Starts fetches of local files and checks in which frame, in what order and with what result
 * their callbacks run. A fetch is started, waits in flight, and is delivered by a later
 * Engine::Tick, so each test ticks by hand and compares frame numbers. Failures take the same path
 * as successes, as a result with ok unset and an error text. The files live in a folder that the
 * fixture makes for each test and removes afterwards.
 */
#include "engine/io/Fetch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/core/Time.h"

using eng::Engine;
using eng::Fetch;
using eng::FetchResult;

namespace {

class FetchTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        Engine::Reset();
        // One folder per test: ctest may run the cases side by side.
        dir = std::string(VANDREL_BINARY_DIR) + "/ec-fetch-test-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an aborted earlier run may have left, so that a file meant to be missing
        // really is.
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(eng::Files::Write(dir + "/plain.txt", "plain bytes"));
        // A folder standing in for the packaged archive.
        ASSERT_TRUE(eng::Files::Write(dir + "/app.apk/assets/Config/GameConfig.aka", std::string("\x01\x02\0x", 4)));
    }
    void TearDown() override {
        Engine::Reset();
        std::filesystem::remove_all(dir);
    }
};

// Collects deliveries in two parallel lists: frames[i] is the frame in which results[i] arrived.
// The callback from Sink holds a pointer to this object, so the object must stay in place until
// its fetches are delivered or dropped.
struct Got {
    std::vector<FetchResult> results;
    std::vector<std::int64_t> frames;
    std::function<void(const FetchResult&)> Sink() {
        return [this](const FetchResult& r) {
            results.push_back(r);
            frames.push_back(eng::Time::frameCount);
        };
    }
};

}  // namespace

TEST_F(FetchTest, CompletesOnALaterFrameNeverWithinTheStartingTick) {
    Got got;
    // Started inside frame 1 (from a hook): delivered in frame 2.
    Engine::AddFrameHook(eng::FramePhase::Input, [&](float) {
        if (eng::Time::frameCount == 1) Fetch::Start("file://" + dir + "/plain.txt", got.Sink());
    });
    Engine::Tick(0.1f);
    EXPECT_TRUE(got.results.empty());
    // After the tick that started it, the fetch still counts as in flight.
    EXPECT_EQ(Fetch::InFlightCount(), 1u);
    Engine::Tick(0.1f);
    ASSERT_EQ(got.results.size(), 1u);
    EXPECT_EQ(got.frames[0], 2);
    EXPECT_TRUE(got.results[0].ok);
    EXPECT_EQ(got.results[0].data, "plain bytes");
    EXPECT_EQ(got.results[0].url, "file://" + dir + "/plain.txt");
    // The hook refers to the local variable got, and Engine::Reset in TearDown keeps hooks, so it
    // has to be removed here.
    Engine::ClearFrameHooks();
}

TEST_F(FetchTest, StartedFromACompletionIsDeliveredNextFrame) {
    Got got;
    std::string url = "file://" + dir + "/plain.txt";
    Fetch::Start(url, [&](const FetchResult& r) {
        got.Sink()(r);
        // Started while completions are being delivered. It must not join the round in progress,
        // so the frames are 1 and then 2.
        Fetch::Start(url, got.Sink());
    });
    Engine::Tick(0.1f);
    EXPECT_EQ(got.frames, (std::vector<std::int64_t>{1}));
    Engine::Tick(0.1f);
    EXPECT_EQ(got.frames, (std::vector<std::int64_t>{1, 2}));
}

// The part before "!/" names the archive and the part after it the entry. Here app.apk is a plain
// folder, so the two join into an ordinary path.
TEST_F(FetchTest, JarUrlsReadTheFileInsideTheFolder) {
    Got got;
    Fetch::Start("jar:file://" + dir + "/app.apk!/assets/Config/GameConfig.aka", got.Sink());
    Engine::Tick(0.1f);
    ASSERT_EQ(got.results.size(), 1u);
    EXPECT_TRUE(got.results[0].ok) << got.results[0].error;
    EXPECT_EQ(got.results[0].data, std::string("\x01\x02\0x", 4));  // bytes, zero included
}

// Even a URL that can be refused at once is not reported from inside Start: each case gets its
// callback in the next tick, with an error text, no data and its own URL.
TEST_F(FetchTest, ErrorsForOtherSchemesAndMissingFiles) {
    struct Case {
        std::string url;
    };
    const std::vector<Case> cases = {
        {"http://example.invalid/config.json"},
        {"https://example.invalid/config.json"},
        {"ftp://x/y"},
        {"Config/GameConfig.json"},
        {"file://" + dir + "/missing.txt"},
        {"file://" + dir},  // a folder
        {"file://"},
        {"jar:file://" + dir + "/app.apk"},  // no "!/"
        {"jar:file://" + dir + "/app.apk!/assets/none.aka"},
    };
    Got got;
    for (const auto& c : cases) Fetch::Start(c.url, got.Sink());
    Engine::Tick(0.1f);
    // Stops the test on a mismatch, because the loop below indexes results by case number.
    ASSERT_EQ(got.results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(got.results[i].ok) << cases[i].url;
        EXPECT_FALSE(got.results[i].error.empty()) << cases[i].url;
        EXPECT_TRUE(got.results[i].data.empty());
        EXPECT_EQ(got.results[i].url, cases[i].url);  // in start order
    }
}

TEST_F(FetchTest, UrlToPath) {
    EXPECT_EQ(Fetch::UrlToPath("file:///abs/x.txt"), "/abs/x.txt");
    EXPECT_EQ(Fetch::UrlToPath("jar:file:///data/app.apk!/assets/Config/A.aka"), "/data/app.apk/assets/Config/A.aka");
    EXPECT_EQ(Fetch::UrlToPath("http://x"), std::nullopt);
}

TEST_F(FetchTest, SeveralInFlightAndLatency) {
    // With a latency of 3, a fetch started before frame 1 arrives in frame 3, and one started
    // between frames 1 and 2 arrives in frame 4. Each counts from its own start.
    Fetch::SetLatencyFrames(3);
    Got got;
    std::string url = "file://" + dir + "/plain.txt";
    Fetch::Start(url, got.Sink());
    Engine::Tick(0.1f);
    Fetch::Start(url, got.Sink());
    EXPECT_EQ(Fetch::InFlightCount(), 2u);
    Engine::Tick(0.1f);
    EXPECT_TRUE(got.results.empty());
    Engine::Tick(0.1f);
    EXPECT_EQ(got.frames, (std::vector<std::int64_t>{3}));
    Engine::Tick(0.1f);
    EXPECT_EQ(got.frames, (std::vector<std::int64_t>{3, 4}));
    Fetch::SetLatencyFrames(0);  // clamped to 1
    Fetch::Start(url, got.Sink());
    Engine::Tick(0.1f);
    // The third result came with a single tick, so a latency of 0 still means the next frame and
    // not delivery within Start.
    EXPECT_EQ(got.frames.size(), 3u);
}

TEST_F(FetchTest, CancelAndReset) {
    Got got;
    std::string url = "file://" + dir + "/plain.txt";
    // Declared first because the callback below needs the id of a fetch that is started after it.
    Fetch::Id second = 0;
    Fetch::Start(url, [&](const FetchResult& r) {
        got.Sink()(r);
        EXPECT_TRUE(Fetch::Cancel(second));  // due in the same frame, still stoppable
    });
    second = Fetch::Start(url, got.Sink());
    auto third = Fetch::Start(url, got.Sink());
    EXPECT_TRUE(Fetch::Cancel(third));
    // Cancel answers whether there was something to stop, so a second call with the same id gives
    // false.
    EXPECT_FALSE(Fetch::Cancel(third));
    Engine::Tick(0.1f);
    EXPECT_EQ(got.results.size(), 1u);
    Fetch::Start(url, got.Sink());
    // Drops the fetch without calling its callback, so the count stays at 1 after the next tick.
    Fetch::Reset();
    Engine::Tick(0.1f);
    EXPECT_EQ(got.results.size(), 1u);
}

namespace {
// The Tracked base is what lets a fetch find out that its owner has been destroyed.
struct Loader : eng::Tracked {
    int hits = 0;
    void Done(const FetchResult&) { ++hits; }
};
}  // namespace

// A callback can be tied to an owner in two ways: by binding a method of it, or by passing the
// owner beside a plain function. Both loader fetches are in flight when the loader goes out of
// scope.
TEST_F(FetchTest, CompletionOfAGoneOwnerIsDropped) {
    std::string url = "file://" + dir + "/plain.txt";
    int plainHits = 0;
    {
        Loader loader;
        Fetch::Start(url, Fetch::Done::Bind(&loader, &Loader::Done));
        Fetch::Start(url, [&](const FetchResult&) { ++plainHits; }, &loader);
    }
    Engine::Tick(0.1f);  // both owners are gone: nothing is called
    EXPECT_EQ(plainHits, 0);
    // The counter-check: with a living owner, the same kind of binding is called once.
    Loader alive;
    Fetch::Start(url, Fetch::Done::Bind(&alive, &Loader::Done));
    Engine::Tick(0.1f);
    EXPECT_EQ(alive.hits, 1);
}
