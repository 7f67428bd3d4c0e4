#pragma once
// Sound effects and music by name, from "Config\SoundConfig": each name has
// a channel and a clip. A channel is a child node of `node` named by its
// number, with one audio source, so a new sound cuts off the previous sound
// of its channel. Effects are throttled to one per name every 0.1 s; the
// player's "SoundOff" holds back effects and "MusicOff" the music, the
// program's own "SystemMusicOff" the music too.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "engine/audio/AudioClip.h"
#include "framework/Singleton.h"

namespace eng {
class AudioSource;
}

class SoundManager : public Singleton<SoundManager>, public eng::Tracked {
public:
    eng::NodeRef node;
    std::map<std::string, eng::AudioClipPtr> mSoundDic;
    // Clips still awaited.
    std::int32_t count = 0;
    std::string BGM = "BGM";
    // When each effect last played, on the timer service's clock.
    std::map<std::string, float> mLastPlayTimeJson;

    void Init() override;
    // The text of "Config\SoundConfig": kept as `config`; its clips load.
    void OnSoundConfig(const std::string& text);

    void PlaySoundByName(const std::string& soundName, bool loop = false);
    void PlaySoundBase(const std::string& soundName, eng::AudioSource* audioSource, bool loop = false);
    eng::Json GetSoundConfigByName(const std::string& soundName) const;
    // The sound's channel; -1 when it has no entry.
    int GetSoundLevel(const std::string& soundName) const;
    eng::AudioSource* GetAudioSourceByName(const std::string& soundName) const;
    // Makes the sound's channel when missing and puts its clip on, unplayed.
    void CreateMusicNode(const std::string& soundName, bool loop);

    void PlayBGM();
    void StopBGM();
    void ChangeBGM(const std::string& newBGM);
    void SystemRestoreMusic();
    void SystemStopMusic();
    void StopAllSound(bool stopBGM = true);
    void StopSound(const std::string& soundName);
    void PlayAllSound(bool play);
    // Flips "SoundOff" and answers its value from before.
    bool SoundChange();
    void SystemStopSound();
    void SystemRestoreSound();

    // The clip of a configured name has arrived.
    void OnClip(const std::string& soundName, eng::AudioClipPtr clip);

private:
    void LoadClips();
    // The channel's node, made with its audio source when missing.
    eng::AudioSource* Channel(int level, bool make);
    // Every channel's audio source; `except` left out.
    void ForEachChannel(const std::function<void(eng::AudioSource*)>& fn, eng::AudioSource* except = nullptr);
    bool Stored(const std::string& key, bool defaultValue) const;
    void Store(const std::string& key, bool value);
};
