/*
 * Plays voices through the page while a NullAudioBackend, clock_, decides what is playing and how
 * far it is. Calls that change a voice go to the clock, and on to the page only for voices listed
 * in sounding_. IsPlaying and Time ask the clock alone, so a clip that makes no sound still runs
 * its normal course. Advance brings the two together by stopping page voices the clock has ended.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

extern "C" {
// WebPlatform.lib.js
void vandrel_audio_clip(int clip, const std::uint8_t* bytes, int length, const char* name);
void vandrel_audio_play(double voice, int clip, int loop, double gain, double offset);
void vandrel_audio_stop(double voice);
void vandrel_audio_gain(double voice, double gain);
void vandrel_audio_loop(double voice, int loop);
void vandrel_audio_suspend(int suspended);
}

namespace eng::web {

WebAudioBackend::~WebAudioBackend() {
    for (const auto& [voice, on] : sounding_) vandrel_audio_stop(double(voice));
}

void WebAudioBackend::SetSuspended(bool suspended) {
    vandrel_audio_suspend(suspended ? 1 : 0);
}

// Clips are known by the address of their bytes, so clips sharing the same data share one id and
// the bytes go to the page once.
int WebAudioBackend::ClipId(const AudioClip& clip) {
    const void* key = clip.data.get();
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.first;
    int id = nextClip_++;
    clips_.emplace(key, std::make_pair(id, clip.data));  // keeps the key's bytes alive
    vandrel_audio_clip(id, clip.data->data(), int(clip.data->size()), clip.name.c_str());
    return id;
}

// Reads the volume from the clock, which therefore has to be updated first. A volume of 1.5 gives
// 1, and a NaN, a muted voice or an unknown one gives 0.
float WebAudioBackend::Gain(VoiceId voice) const {
    const NullAudioBackend::Voice* v = clock_.Find(voice);
    if (!v || v->mute) return 0.0f;
    return std::clamp(std::isfinite(v->volume) ? v->volume : 0.0f, 0.0f, 1.0f);
}

void WebAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume, bool mute) {
    // A voice id may be played again while it still sounds; the old sound is stopped first.
    if (sounding_.erase(voice)) vandrel_audio_stop(double(voice));
    clock_.Play(voice, clip, loop, volume, mute);
    // The clock has the voice by now, but without bytes there is nothing for the page to play.
    if (!clip || clip->data->empty()) return;
    vandrel_audio_play(double(voice), ClipId(*clip), loop ? 1 : 0, Gain(voice), 0.0);
    // Only the key matters: a voice is in the map while the page has it.
    sounding_[voice] = true;
}

void WebAudioBackend::Stop(VoiceId voice) {
    if (sounding_.erase(voice)) vandrel_audio_stop(double(voice));
    clock_.Stop(voice);
}

void WebAudioBackend::SetLoop(VoiceId voice, bool loop) {
    clock_.SetLoop(voice, loop);
    if (sounding_.count(voice)) vandrel_audio_loop(double(voice), loop ? 1 : 0);
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume, bool mute) {
    clock_.SetVolume(voice, volume, mute);
    if (sounding_.count(voice)) vandrel_audio_gain(double(voice), Gain(voice));
}

bool WebAudioBackend::IsPlaying(VoiceId voice) const {
    return clock_.IsPlaying(voice);
}

float WebAudioBackend::Time(VoiceId voice) const {
    return clock_.Time(voice);
}

void WebAudioBackend::Release(VoiceId voice) {
    if (sounding_.erase(voice)) vandrel_audio_stop(double(voice));
    clock_.Release(voice);
}

void WebAudioBackend::Advance(float dt) {
    clock_.Advance(dt);
    // A voice the clock has ended goes quiet in the page too.
    for (auto it = sounding_.begin(); it != sounding_.end();) {
        // Looked up after the clock has moved, so a voice that ended in this step is stopped in
        // the same call.
        const NullAudioBackend::Voice* v = clock_.Find(it->first);
        if (!v || !v->playing) {
            vandrel_audio_stop(double(it->first));
            it = sounding_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::web
