/*
 * Checks an audio source against the null audio backend, which plays no sound but keeps a record
 * of each voice that the tests can read. Time passes only through engine ticks, so a test starts a
 * clip, runs a number of frames and then asks the source or its voice what became of it. The
 * engine and the audio backend are global, so the fixture resets the engine and sets the backend
 * anew before each test. Other tests cover the source's saved fields and a change of backend while
 * a clip plays.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/audio/Audio.h"

using namespace eng;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Audio::SetBackend(nullptr);
    }
    void TearDown() override { Engine::Reset(); }

    // The source belongs to the new node, so the returned pointer is good only until that node is
    // destroyed.
    AudioSource* MakeSource(float clipLength, bool loop) {
        Node* n = Node::Create("0");
        auto* src = n->AddComponent<AudioSource>();
        src->clip = AudioClip::Create("SE_Click", clipLength);
        src->SetLoop(loop);
        return src;
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Engine::Tick(dt);
    }
};

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsAfterItsLength) {
    AudioSource* src = MakeSource(1.0f, false);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Frames(9, 0.1f);  // 0.9 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.9f, 1e-4);
    Frames(2, 0.1f);  // 1.1 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWraps) {
    AudioSource* src = MakeSource(1.0f, true);
    src->Play();
    // 2.5 s of a 1 s clip is two full rounds and half of the third, hence the time of 0.5 below.
    Frames(25, 0.1f);  // 2.5 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3);
    // Switching the loop off lets the clip end at its next end.
    src->SetLoop(false);
    // From 0.5 s, six more frames reach 1.1 s, just past the end of the round.
    Frames(6, 0.1f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopStops) {
    AudioSource* src = MakeSource(1.0f, false);
    src->Play();
    Frames(8, 0.1f);
    src->Play();  // from the beginning again
    EXPECT_EQ(src->time(), 0.0f);
    // 1.6 s have passed since the first Play, more than the clip's length. It can still be playing
    // only because the second Play set it back to the start.
    Frames(8, 0.1f);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Both plays are counted on one voice: a source keeps its voice when it is played again, and
    // the voice's record outlasts Stop.
    EXPECT_EQ(Audio::Null()->Find(src->Voice())->playCount, 2);
}

TEST_F(AudioSourceTest, NothingToPlayOrNowhereToPlay) {
    AudioSource* src = MakeSource(1.0f, false);
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());

    AudioSource* off = MakeSource(1.0f, false);
    off->node()->SetActive(false);
    // The capture starts only here, so the one warning counted below comes from playing the
    // switched-off source and not from the null clip above.
    LogCapture log;
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingStopsTheSound) {
    AudioSource* a = MakeSource(5.0f, true);
    AudioSource* b = MakeSource(5.0f, true);
    a->Play();
    b->Play();
    a->node()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    // The voice's number is copied first, because b may not be touched once its node is destroyed.
    const VoiceId voice = b->Voice();
    b->node()->Destroy();
    EXPECT_FALSE(Audio::Backend().IsPlaying(voice));
    Frames(2, 0.1f);  // the freed source leaves nothing behind
    EXPECT_EQ(Audio::Null()->Find(voice), nullptr);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    AudioSource* src = MakeSource(5.0f, false);
    // Volume is held to at most 1, so 2.0 is read back as 1.0.
    src->SetVolume(2.0f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->Play();
    src->SetVolume(0.25f);
    src->SetMute(true);
    const auto* v = Audio::Null()->Find(src->Voice());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->volume, 0.25f);
    EXPECT_TRUE(v->mute);
    Frames(2, 0.1f);
    EXPECT_TRUE(src->isPlaying());  // a muted source plays on, silently
}

// A clip started by a script during a frame has played nothing when that
// frame ends: its time starts with the next frame.
class PlayInUpdate : public Component {
public:
    AudioSource* source = nullptr;
    bool done = false;
    void Update(float) override {
        // Plays once only. A Play in each frame would set the clip back to its start each time,
        // and it would never end.
        if (done) return;
        done = true;
        source->Play();
    }
};

TEST_F(AudioSourceTest, ClipStartedInAnUpdateCountsFromTheNextFrame) {
    AudioSource* src = MakeSource(0.5f, false);
    auto* starter = src->node()->AddComponent<PlayInUpdate>();
    starter->source = src;
    // The clip starts inside this tick, and the tick's 0.4 s are not counted. The next tick brings
    // it to 0.4 of 0.5 s, still playing, and the last to 0.6 s, which ends it. Had the first tick
    // counted, the clip would have ended at 0.8 s in the second.
    Engine::Tick(0.4f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    Engine::Tick(0.4f);
    EXPECT_TRUE(src->isPlaying());
    Engine::Tick(0.2f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, TemplateFieldsRoundTrip) {
    AudioSource* src = MakeSource(1.0f, true);
    src->SetVolume(0.5f);
    src->playOnAwake = true;
    Json fields = src->Serialize();
    // The whole text is compared, so a change in the order or the names of the fields, or in how
    // numbers are written, fails here. The clip is saved by its name.
    EXPECT_EQ(fields->Dump(), R"({"clip":"SE_Click","loop":true,"volume":0.5,"mute":false,"playOnAwake":true})");

    AudioSource copy;
    copy.Deserialize(fields);
    EXPECT_EQ(copy.clipName, "SE_Click");
    EXPECT_TRUE(copy.loop());
    EXPECT_EQ(copy.volume(), 0.5f);
    EXPECT_TRUE(copy.playOnAwake);

    AudioSource clamped;
    // Loaded values go through the same limit as SetVolume, so 7 becomes 1. A loop value that is
    // not a boolean leaves the loop off.
    clamped.Deserialize(JsonValue::Parse(R"({"volume": 7, "loop": "yes"})"));
    EXPECT_EQ(clamped.volume(), 1.0f);
    EXPECT_FALSE(clamped.loop());
}

TEST_F(AudioSourceTest, AnotherBackendTakesOver) {
    AudioSource* src = MakeSource(1.0f, false);
    src->Play();
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(src->isPlaying());  // the new backend knows no voice yet
    src->Play();
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
