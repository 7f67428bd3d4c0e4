#pragma once
// The audio backend of the browser build: Web Audio (WebPlatform.lib.js),
// the MP3s decoded by the browser, one buffer source and gain per playing
// voice.
//
// Whether a voice plays and how far it is follow the frame clock exactly as
// in the null backend (the engine never looks at the wall clock); Web Audio
// only makes that audible. Browsers start sound only after a gesture: until
// the first touch, click or key the page plays nothing, and then every voice
// still playing (the looping music) starts where the clock has it, so no
// music is missed. A hidden page is muted (SetSuspended). A clip the browser
// cannot decode is logged once and plays silently.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng::web {

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend() = default;
    ~WebAudioBackend() override;

    void Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) override;
    void Stop(VoiceId voice) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetVolume(VoiceId voice, float volume, bool mute) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void Release(VoiceId voice) override;
    void Advance(float dt) override;

    // Silences (true) or resumes all sound: a hidden page.
    static void SetSuspended(bool suspended);

    // For tests: voices the page sounds.
    std::size_t Sounding() const { return sounding_.size(); }

private:
    int ClipId(const AudioClip& clip);
    float Gain(VoiceId voice) const;

    NullAudioBackend clock_;
    std::map<const void*, std::pair<int, std::shared_ptr<const std::vector<std::uint8_t>>>> clips_;
    std::map<VoiceId, bool> sounding_;  // voices handed to the page
    int nextClip_ = 1;
};

}  // namespace eng::web
