// The SDL2_mixer audio backend on SDL's dummy audio driver: clips decode,
// voices get channels, the frame clock decides what plays, and no device
// means one log line and silence.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

using eng::sdl::SdlAudioBackend;

namespace {

// Gives null when the file cannot be read, which the fixture's SetUp turns into a failure before
// any test body runs.
eng::AudioClipPtr Mp3(const std::string& file) {
    auto bytes = eng::Files::Read(std::string(VANDREL_SOURCE_DIR) + "/data/Sources/Sound/" + file);
    if (!bytes) return nullptr;
    return eng::AudioClip::FromMp3(file, std::move(*bytes));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when it starts its audio, so it has to be set before Open. The dummy
        // driver lets the tests run on a machine without a sound device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        backend = SdlAudioBackend::Open();
        ASSERT_NE(backend, nullptr);
        jump = Mp3("Jump.mp3");
        music = Mp3("BGM.mp3");
        ASSERT_TRUE(jump && music);
    }
    // The backend goes first, while the clips it was given are still alive. Left to the
    // destructor, the members would go in reverse order, clips before backend.
    void TearDown() override { backend.reset(); }
    std::unique_ptr<SdlAudioBackend> backend;
    eng::AudioClipPtr jump;
    eng::AudioClipPtr music;
};

}  // namespace

TEST_F(SdlAudioBackendTest, APlayedClipSoundsOnAChannelAtItsVolume) {
    backend->Play(1, jump, false, 0.5f, false);
    EXPECT_TRUE(backend->IsPlaying(1));
    EXPECT_GE(backend->ChannelOf(1), 0);
    EXPECT_TRUE(backend->Sounding(1));
    // The mixer's volume runs from 0 to 128, so 0.5 becomes 64.
    EXPECT_EQ(backend->MixerVolume(1), 64);
    backend->SetVolume(1, 1.0f, true);
    EXPECT_EQ(backend->MixerVolume(1), 0);  // muted
    backend->SetVolume(1, 2.0f, false);
    EXPECT_EQ(backend->MixerVolume(1), 128);  // clamped
    backend->Stop(1);
    EXPECT_FALSE(backend->IsPlaying(1));
    EXPECT_EQ(backend->ChannelOf(1), -1);
}

TEST_F(SdlAudioBackendTest, TheFrameClockEndsAClipAndLoopsMusic) {
    backend->Play(1, jump, false, 1.0f, false);
    backend->Play(2, music, true, 1.0f, false);
    // Goes 0.01 s past the end of the jump so that rounding cannot leave it just short. No real
    // time passes: Advance alone moves the voices on.
    backend->Advance(jump->length + 0.01f);
    EXPECT_FALSE(backend->IsPlaying(1));
    EXPECT_EQ(backend->ChannelOf(1), -1);  // halted with the clock
    EXPECT_TRUE(backend->IsPlaying(2));
    EXPECT_TRUE(backend->Sounding(2));
    // The music has now had more than its own length, so it must have wrapped at least once. That
    // is why its time is again below its length.
    backend->Advance(music->length);
    EXPECT_TRUE(backend->IsPlaying(2));
    EXPECT_LT(backend->Time(2), music->length);
    // Switching the loop off lets the music end at the end of its round.
    backend->SetLoop(2, false);
    // A whole length from anywhere in the round is sure to pass the end, so the test need not know
    // where the music stood.
    backend->Advance(music->length);
    EXPECT_FALSE(backend->IsPlaying(2));
    EXPECT_FALSE(backend->Sounding(2));
}

TEST_F(SdlAudioBackendTest, ManyShortEffectsSoundAtOnce) {
    constexpr int kVoices = 40;  // more than the channels the mixer starts with
    // No voice is advanced in between, so all 40 must sound together and the backend has to add
    // channels as they come.
    for (eng::VoiceId v = 1; v <= kVoices; ++v) backend->Play(v, jump, false, 1.0f, false);
    EXPECT_GE(backend->Channels(), kVoices);
    for (eng::VoiceId v = 1; v <= kVoices; ++v) {
        EXPECT_TRUE(backend->Sounding(v)) << v;
        // Compares each voice with those before it, so every pair is checked once: two voices on
        // one channel would cut each other off.
        for (eng::VoiceId w = 1; w < v; ++w) EXPECT_NE(backend->ChannelOf(v), backend->ChannelOf(w));
    }
    // Replaying a voice keeps one channel for it; releasing frees it.
    backend->Play(3, jump, false, 1.0f, false);
    EXPECT_TRUE(backend->Sounding(3));
    backend->Release(3);
    EXPECT_EQ(backend->ChannelOf(3), -1);
    EXPECT_FALSE(backend->IsPlaying(3));
}

TEST_F(SdlAudioBackendTest, AClipThatCannotBeDecodedPlaysSilentlyOnTheClockAndIsLoggedOnce) {
    eng::LogCapture log;
    auto junk = eng::AudioClip::Create("Junk", 1.0f, {1, 2, 3, 4, 5, 6, 7, 8});
    // The same clip is played by two voices, yet there is one warning: the failure is reported per
    // clip and not per play.
    backend->Play(1, junk, false, 1.0f, false);
    backend->Play(2, junk, false, 1.0f, false);
    // Without a channel the voice still counts as playing for the clip's stated length, so code
    // that waits for a sound to end works the same when the sound cannot be heard.
    EXPECT_TRUE(backend->IsPlaying(1));
    EXPECT_EQ(backend->ChannelOf(1), -1);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("Junk"));
    // Advancing by exactly the length is enough to end a clip.
    backend->Advance(1.0f);
    EXPECT_FALSE(backend->IsPlaying(1));
    // A null clip stops the voice; an empty clip is as silent.
    backend->Play(3, jump, false, 1.0f, false);
    backend->Play(3, nullptr, false, 1.0f, false);
    EXPECT_FALSE(backend->IsPlaying(3));
    EXPECT_EQ(backend->ChannelOf(3), -1);
    // This clip has a length but no data, so it too runs on the clock without a channel.
    backend->Play(4, eng::AudioClip::Create("Empty", 0.5f), false, 1.0f, false);
    EXPECT_TRUE(backend->IsPlaying(4));
    EXPECT_EQ(backend->ChannelOf(4), -1);
}

TEST(SdlAudioBackendNoDeviceTest, NoDeviceIsOneLogLineAndNoBackend) {
    eng::LogCapture log;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    auto backend = SdlAudioBackend::Open();
    // Put back before the checks, so that a failing ASSERT cannot leave the unknown driver set for
    // later tests in the same process.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    EXPECT_EQ(backend, nullptr);
    // ASSERT and not EXPECT, and all levels are counted: the missing device may add exactly one
    // line to the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device"));
}
