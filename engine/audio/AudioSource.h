#pragma once
// A node script that plays one clip at a time through the audio backend.
//
// Play() starts the clip from its beginning (again, when it is playing
// already); a clip that does not loop stops by itself after its length on
// the frame clock. Changing loop, volume or mute takes effect on the sound
// that plays. Disabling the script or its node stops the sound, as does
// destroying it.
//
// Template fields: "clip" (the clip's name, kept for a loader to resolve),
// "loop", "volume" (0..1), "mute", "playOnAwake".
#include <string>

#include "engine/scene/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    std::string clipName;  // from a template, until a clip is set
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    // True while the backend plays this source's clip.
    bool isPlaying() const;
    // Seconds into the clip that plays; 0 when stopped.
    float time() const;

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    VoiceId Voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    VoiceId voice_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace eng
