/*
 * Plays a clip through one backend voice that the source keeps for its whole life. Loop, volume
 * and mute are stored here and handed over again on each start, while the playing state and
 * position are always asked of the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Fields.h"

namespace eng {

AudioSource::AudioSource() : voice_(Audio::NewVoice()) {}

// Repeats the release made in OnDestroy, so a backend must accept Release for a voice it has
// already forgotten.
AudioSource::~AudioSource() { Audio::Backend().Release(voice_); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a source that is not active");
        return;
    }
    if (!clip) {
        Stop();
        return;
    }
    Audio::Backend().Play(voice_, clip, loop_, volume_, mute_);
}

void AudioSource::Stop() { Audio::Backend().Stop(voice_); }

bool AudioSource::isPlaying() const { return Audio::Backend().IsPlaying(voice_); }

float AudioSource::time() const { return Audio::Backend().Time(voice_); }

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::Backend().SetLoop(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    Audio::Backend().SetVolume(voice_, volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Audio::Backend().SetVolume(voice_, volume_, mute_);
}

void AudioSource::OnEnable() {
    // A clipName alone starts nothing: the clip itself must be set before the source is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Audio::Backend().Release(voice_); }

void AudioSource::Deserialize(const Json& f) {
    fields::Read(f, "clip", &clipName);
    fields::Read(f, "loop", &loop_);
    float v = volume_;
    fields::Read(f, "volume", &v);
    // Clamped like SetVolume, but the backend is not told; the next Play passes the value on.
    volume_ = Clamp01(v);
    fields::Read(f, "mute", &mute_);
    fields::Read(f, "playOnAwake", &playOnAwake);
}

Json AudioSource::Serialize() const {
    Json o = JsonValue::Object();
    // A name not yet resolved to a clip is still written, so it survives saving.
    const std::string name = clip ? clip->name : clipName;
    if (!name.empty()) o->Set("clip", JsonValue::String(name));
    o->Set("loop", JsonValue::Bool(loop_));
    o->Set("volume", fields::Number(volume_));
    o->Set("mute", JsonValue::Bool(mute_));
    o->Set("playOnAwake", JsonValue::Bool(playOnAwake));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::AudioSource, AudioSource)
