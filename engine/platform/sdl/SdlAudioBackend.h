#pragma once
// The audio backend that makes sound: SDL2_mixer, one mixer channel per
// playing voice, clips decoded once (MP3 through libmpg123) and kept for
// the program's life.
//
// Whether a voice plays and how far it is follow the frame clock exactly
// as in the null backend (the engine never looks at the wall clock); the
// mixer only makes that audible. A voice that the clock ends is halted, a
// looping voice whose channel ran out (its loop was switched on while it
// played) is started again. Channels grow on demand, so many short effects
// sound at once. A clip that cannot be decoded is logged once and plays
// silently.
//
// A long clip (music) is not decoded whole: it streams through the
// mixer's one music stream, decoded as it sounds, so starting the music
// costs no more than opening it. One long clip streams at a time; another
// one started meanwhile is decoded whole onto a channel.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device (SDL's audio subsystem and the mixer). When
    // there is none, writes one log line and gives none: the caller keeps
    // the null backend and the game runs silently.
    static std::unique_ptr<SdlAudioBackend> Open();
    // Clips of at least this many encoded bytes stream.
    static constexpr std::size_t kStreamBytes = 256 * 1024;
    // What ChannelOf gives for the voice on the music stream.
    static constexpr int kMusicStream = -2;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) override;
    void Stop(VoiceId voice) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetVolume(VoiceId voice, float volume, bool mute) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void Release(VoiceId voice) override;
    void Advance(float dt) override;

    // For tests: the mixer channel sounding the voice (-1 for none,
    // kMusicStream for the music stream), whether
    // the mixer plays it, its mixer volume (0..128), and the channel count.
    int ChannelOf(VoiceId voice) const;
    bool Sounding(VoiceId voice) const;
    int MixerVolume(VoiceId voice) const;
    int Channels() const { return channels_; }

private:
    SdlAudioBackend() = default;
    struct Decoded {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // keeps the key alive
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Mix_Music* StreamFor(const AudioClip& clip);
    bool StartMusic(VoiceId voice, Mix_Music* music, bool loop);
    // Starts the voice's clip on the music stream or a channel.
    void Start(VoiceId voice, const AudioClip& clip, bool loop);
    bool StartChannel(VoiceId voice, Mix_Chunk* chunk, bool loop);
    void HaltVoice(VoiceId voice);
    void ApplyVolume(VoiceId voice);

    NullAudioBackend clock_;
    std::map<VoiceId, int> channelOf_;
    std::vector<VoiceId> ownerOf_;  // by channel, 0 for none
    std::map<const void*, Decoded> decoded_;
    struct Stream {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // the stream reads them as it plays
        Mix_Music* music = nullptr;
    };
    std::map<const void*, Stream> streams_;
    VoiceId musicVoice_ = 0;  // the voice on the music stream, 0 for none
    std::vector<VoiceId> ended_;    // reused by Advance
    std::vector<VoiceId> rewound_;
    std::set<std::string> undecodable_;
    int channels_ = 0;
};

}  // namespace eng::sdl
