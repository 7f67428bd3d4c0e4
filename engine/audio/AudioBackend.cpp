/*
 * Simulates voices without sound: a map from voice number to state is filled by Play, moved on by
 * Advance and read back through Find. Entries outlive Stop and the end of a clip, and go only with
 * Release. A playing voice has a clip, which Advance relies on.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

namespace eng {

void NullAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) {
    // Leaving before the lookup below keeps a null clip from creating a voice or from reaching
    // Advance, which dereferences the clip of a playing voice.
    if (!clip) {
        Stop(voice);
        return;
    }
    Voice& v = voices_[voice];
    v.clip = clip;
    v.loop = loop;
    v.volume = volume;
    v.mute = mute;
    v.time = 0.0f;
    v.playing = true;
    ++v.playCount;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.time = 0.0f;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.loop = loop;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume, bool mute) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    it->second.mute = mute;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

float NullAudioBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing ? v->time : 0.0f;
}

void NullAudioBackend::Release(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Advance(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        const float length = v.clip->length;
        v.time += dt;
        if (v.time < length) continue;
        if (v.loop && length > 0.0f) {
            // The remainder keeps the overshoot: with length 2, time 1.9 and dt 0.3 give 2.2,
            // which wraps to 0.2.
            v.time = std::fmod(v.time, length);
        } else {
            // A clip that does not loop (or has no length to loop over) ends.
            v.playing = false;
            v.time = 0.0f;
        }
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace eng
