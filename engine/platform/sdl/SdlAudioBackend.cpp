/*
 * Plays voices through SDL_mixer channels while a NullAudioBackend, clock_, decides what is
 * playing and how far along it is. Play and the setters update the clock, then the mixer where
 * needed; Advance moves the clock on and brings the channels into line with it. channelOf_ maps a
 * voice to its channel and ownerOf_ maps back, so both must change together. Decoded chunks are
 * cached until the destructor.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Keeps stderr quiet while it lives: probing for a sound card that is not
// there makes libasound print a dozen lines of its own, and a missing
// device is to be one line of the game's log.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed before the switch, so text already buffered still reaches the real stderr; the
        // destructor's flush sends what was buffered meanwhile to /dev/null.
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    // Carries the error text out of the inner block, so the warning is logged after QuietStderr
    // has put stderr back.
    std::string problem;
    {
        QuietStderr quiet;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_MP3);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) problem = Mix_GetError();
        }
    }
    if (!problem.empty()) {
        // SDL's audio stays initialised: shutting it down waits for its
        // device-watching thread (up to a tenth of a second), which start-up
        // need not do. SDL_Quit at the end takes it down.
        Log::Warning("audio: no audio device, the game plays silently (" + problem + ")");
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    backend->channels_ = Mix_AllocateChannels(kFirstChannels);
    // One slot per channel, all free; its size must follow channels_ because StartChannel indexes
    // it by channel.
    backend->ownerOf_.assign(std::size_t(backend->channels_), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [key, d] : decoded_)
        if (d.chunk) Mix_FreeChunk(d.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The key is the address of the encoded bytes, so clips sharing one buffer share one chunk.
// Returns null for a clip that can't be decoded.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    const void* key = clip.data.get();
    auto it = decoded_.find(key);
    if (it != decoded_.end()) return it->second.chunk;
    Decoded d;
    // Holding the buffer keeps its address from being reused by another clip, which would then
    // find the wrong chunk.
    d.bytes = clip.data;
    if (!clip.data->empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.data->data(), int(clip.data->size()));
        d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!d.chunk && undecodable_.insert(clip.name).second)
        Log::Warning("audio: cannot decode the clip " + clip.name + ", it plays silently");
    // Failures are stored too, with a null chunk, so a bad clip isn't decoded again on each Play.
    decoded_.emplace(key, d);
    return d.chunk;
}

bool SdlAudioBackend::StartChannel(VoiceId voice, Mix_Chunk* chunk, bool loop) {
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channels_ < kMostChannels) {
        // Every channel sounds: make room for more at once.
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
        ownerOf_.resize(std::size_t(channels_), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= channels_) return false;
    VoiceId previous = ownerOf_[std::size_t(channel)];
    // A channel that ran out is reused while the old voice still maps to it. Without the erase,
    // halting the old voice would cut off the new sound.
    if (previous != 0 && previous != voice) channelOf_.erase(previous);  // its sound had ended
    ownerOf_[std::size_t(channel)] = voice;
    channelOf_[voice] = channel;
    // A channel keeps the volume of its last sound, so it is set anew here.
    ApplyVolume(voice);
    return true;
}

void SdlAudioBackend::HaltVoice(VoiceId voice) {
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end()) return;
    Mix_HaltChannel(it->second);
    ownerOf_[std::size_t(it->second)] = 0;
    channelOf_.erase(it);
}

void SdlAudioBackend::ApplyVolume(VoiceId voice) {
    auto it = channelOf_.find(voice);
    const NullAudioBackend::Voice* v = clock_.Find(voice);
    if (it == channelOf_.end() || !v) return;
    float volume = v->mute ? 0.0f : std::clamp(std::isfinite(v->volume) ? v->volume : 0.0f, 0.0f, 1.0f);
    Mix_Volume(it->second, int(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) {
    // Drops the voice's earlier channel; otherwise that sound would play on with no voice mapped
    // to it.
    HaltVoice(voice);
    clock_.Play(voice, clip, loop, volume, mute);
    if (!clip) return;
    if (Mix_Chunk* chunk = ChunkFor(*clip)) StartChannel(voice, chunk, loop);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    HaltVoice(voice);
    clock_.Stop(voice);
}

// The mixer isn't told. Advance restarts a channel that ran out after looping was switched on, and
// halts one still looping when the clock ends the voice.
void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    clock_.SetLoop(voice, loop);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume, bool mute) {
    clock_.SetVolume(voice, volume, mute);
    ApplyVolume(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    return clock_.IsPlaying(voice);
}

float SdlAudioBackend::Time(VoiceId voice) const {
    return clock_.Time(voice);
}

void SdlAudioBackend::Release(VoiceId voice) {
    HaltVoice(voice);
    clock_.Release(voice);
}

void SdlAudioBackend::Advance(float dt) {
    clock_.Advance(dt);
    // HaltVoice erases from channelOf_, so voices are collected first and handled after the loop
    // over that map.
    std::vector<VoiceId> ended;
    std::vector<VoiceId> rewound;
    for (const auto& [voice, channel] : channelOf_) {
        const NullAudioBackend::Voice* v = clock_.Find(voice);
        if (!v || !v->playing)
            ended.push_back(voice);
        else if (v->loop && !Mix_Playing(channel))
            rewound.push_back(voice);
    }
    for (VoiceId voice : ended) HaltVoice(voice);
    for (VoiceId voice : rewound) {
        const NullAudioBackend::Voice* v = clock_.Find(voice);
        // Frees the old mapping before a new channel is taken; v stays valid because HaltVoice
        // doesn't touch the clock.
        HaltVoice(voice);
        if (Mix_Chunk* chunk = ChunkFor(*v->clip)) StartChannel(voice, chunk, true);
    }
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = channelOf_.find(voice);
    return it == channelOf_.end() ? -1 : it->second;
}

// A mapping can outlast its sound until the next Advance, so the mixer is asked as well.
bool SdlAudioBackend::Sounding(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int SdlAudioBackend::MixerVolume(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // A volume of -1 makes Mix_Volume report the current value without changing it.
    return channel >= 0 ? Mix_Volume(channel, -1) : 0;
}

}  // namespace eng::sdl
