#pragma once
// Sound effects and music by name. At start-up it puts "Config\SoundConfig"
// into the configuration chain and finds or makes its node; playing the
// configured clips arrives with sound.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Callback.h"
#include "engine/Node.h"
#include "engine/audio/AudioClip.h"
#include "framework/Singleton.h"

class SoundManager : public Singleton<SoundManager>, public eng::Tracked {
public:
    eng::NodeRef node;
    std::map<std::string, eng::AudioClipPtr> mSoundDic;
    std::int32_t count = 0;
    std::string BGM = "BGM";

    void Init() override;
    // The text of "Config\SoundConfig": kept as `config`.
    void OnSoundConfig(const std::string& text);
    // Plays an effect by name (sound fills it; for now it plays nothing).
    void PlaySoundByName(const std::string& soundName, bool loop = false);
};
