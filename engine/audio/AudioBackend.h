#pragma once
// The audio backend: what actually makes sound. Audio sources talk to it by
// voice number, one voice per source. The default backend is the null
// backend, which plays nothing but keeps every voice's state on the frame
// clock: a clip that does not loop stops by itself once its length has
// passed, a looping clip wraps round and plays on.
//
// The backend is advanced once per frame by the frame loop (see Audio in
// engine/audio/Audio.h); it never looks at the wall clock.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on the voice from its beginning, replacing whatever the
    // voice played. A null clip stops the voice.
    virtual void Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Settings of a playing voice, changed while it plays.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume, bool mute) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not playing.
    virtual float Time(VoiceId voice) const = 0;
    // The voice's source is gone: stop and forget it.
    virtual void Release(VoiceId voice) = 0;
    // Moves every voice on by one frame of dt seconds.
    virtual void Advance(float dt) = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        AudioClipPtr clip;
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
        bool mute = false;
        float time = 0.0f;
        int playCount = 0;  // how often Play started it
    };

    void Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) override;
    void Stop(VoiceId voice) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetVolume(VoiceId voice, float volume, bool mute) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void Release(VoiceId voice) override;
    void Advance(float dt) override;

    // For tests: the voice's state, none for a voice never played or released.
    const Voice* Find(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    std::map<VoiceId, Voice> voices_;
};

}  // namespace eng
