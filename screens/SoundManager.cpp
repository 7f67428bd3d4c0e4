/*
 * Loads the configured clips and plays them through audio sources on numbered channel nodes. Init
 * requests the configuration and finds or makes the parent node; OnSoundConfig keeps the parsed
 * text, LoadClips fetches the clips, and OnClip stores each one and starts the music when the
 * count has run down. To play, a name is looked up in the configuration for its channel number,
 * which names the child node holding the source. The on and off switches are kept in RoleData,
 * through Stored and Store.
 */
#include "screens/SoundManager.h"

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/audio/AudioSource.h"
#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "framework/ResourceURL.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {
constexpr float kThrottle = 0.1f;

float Now() {
    auto* timers = SC::GetC<TimerManager>();
    return timers ? timers->GetTimeNow() : 0.0f;
}

// Where two-element entries come from: the base asset location, inside the
// Windows editor the application data folder.
std::optional<std::string> SoundBase() {
    if (ResourceManager::IsInWindowsEditor()) return "file://" + eng::AppInfo::DataPath();
    // A failure to get the address is logged and turned into an empty result, so LoadClips skips
    // that entry and goes on with the rest.
    try {
        return ResourceURL::GetBaseAssetURL();
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
        return std::nullopt;
    }
}
}  // namespace

void SoundManager::Init() {
    mSoundDic.clear();
    mLastPlayTimeJson.clear();
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddLoadArray("Config\\SoundConfig", TextAction::Bind(this, &SoundManager::OnSoundConfig));
    // A node already placed in the scene is used again, together with any channels below it.
    eng::Node* found = eng::Scene::Find("Canvas/SoundManager");
    if (!found) {
        eng::Node* canvas = eng::Scene::Find("Canvas");
        found = eng::Node::Create("SoundManager", canvas);
    }
    node = found->Ref();
}

void SoundManager::OnSoundConfig(const std::string& text) {
    eng::Json parsed = eng::JsonValue::Parse(text);
    // A text that is not an object leaves the earlier config and count as they were.
    if (!parsed || !parsed->IsObject()) {
        eng::Log::Error("Config\\SoundConfig is not a JSON object");
        return;
    }
    config = parsed;
    eng::Log::Info(config->Dump());
    // Set before LoadClips, because built-in clips reach OnClip during that call and lower the
    // count at once.
    count = static_cast<std::int32_t>(config->Size());
    LoadClips();
}

void SoundManager::LoadClips() {
    // A copy: a clip read at once starts the music, whose writes are announced.
    const auto entries = config->Members();
    for (const auto& [name, entry] : entries) {
        if (!entry || !entry->IsArray()) continue;
        eng::Json path = entry->Size() >= 2 ? entry->At(1) : nullptr;
        if (!path || !path->IsString()) continue;
        // The number of elements picks the source. With two, such as [1, "a.mp3"], the clip is
        // loaded from Sources/Sound/a.mp3 below the base location; with three, a.mp3 is read from
        // the application's own files. The third element's value is not looked at, and longer
        // entries load nothing.
        if (entry->Size() == 2) {
            auto base = SoundBase();
            auto* resources = SC::GetC<ResourceManager>();
            if (!base || !resources) continue;
            std::string url = ResourceManager::JoinPath({*base, "Sources", "Sound", path->AsString()});
            // The clip may arrive after this manager is gone, so the callback checks the weak
            // pointer before it touches this. The name is copied because entries ends with this
            // function.
            std::weak_ptr<void> life = Life();
            resources->LoadClip(url, ClipAction::From([this, life, clipName = name](eng::AudioClipPtr clip) {
                if (!life.expired()) OnClip(clipName, std::move(clip));
            }));
        } else if (entry->Size() == 3) {
            // Built into the application: read at once.
            std::string file = eng::AppInfo::StreamingAssetsPath() + "/Resources/Sound/" + path->AsString();
            auto bytes = eng::Files::Read(file);
            // A file that cannot be read passes on a null clip, which OnClip drops.
            OnClip(name, bytes ? eng::AudioClip::FromMp3(name, *bytes) : nullptr);
        }
    }
}

void SoundManager::OnClip(const std::string& soundName, eng::AudioClipPtr clip) {
    if (!clip) return;  // dropped: still counted as awaited
    mSoundDic[soundName] = std::move(clip);
    --count;
    // With three entries the second clip brings the count from 3 to 1 and the music is started
    // while one clip is still awaited. The third clip repeats both calls, which starts the music
    // if its own clip came last; PlayBGM leaves a source that is already playing alone.
    if (count <= 1) {
        CreateMusicNode(BGM, true);
        // This also stores "SystemMusicOff" as false, and ChangeBGM does nothing until that has
        // happened.
        SystemRestoreMusic();
    }
}

// ---- effects

void SoundManager::PlaySoundByName(const std::string& soundName, bool loop) {
    if (soundName.empty() || Stored("SoundOff", false)) return;
    int level = GetSoundLevel(soundName);
    if (level < 0) return;
    float now = Now();
    auto last = mLastPlayTimeJson.find(soundName);
    // After a play at 2.00, a request at 2.05 is dropped and one at 2.15 plays. A dropped request
    // does not move the noted time, so steady requests still get through at intervals.
    if (last != mLastPlayTimeJson.end() && now - last->second < kThrottle) return;
    // Noted before the clip is looked up, so a request whose clip has not arrived also starts the
    // interval.
    mLastPlayTimeJson[soundName] = now;
    PlaySoundBase(soundName, Channel(level, true), loop);
}

// Checks neither the switches nor the throttle; PlaySoundByName and PlayBGM do that before they
// call it.
void SoundManager::PlaySoundBase(const std::string& soundName, eng::AudioSource* audioSource, bool loop) {
    auto clip = mSoundDic.find(soundName);
    if (!audioSource || clip == mSoundDic.end() || !clip->second) return;
    audioSource->clip = clip->second;
    audioSource->SetLoop(loop);
    audioSource->Play();
}

eng::Json SoundManager::GetSoundConfigByName(const std::string& soundName) const {
    return config ? eng::JsonGet(config, soundName) : nullptr;
}

int SoundManager::GetSoundLevel(const std::string& soundName) const {
    eng::Json entry = GetSoundConfigByName(soundName);
    if (!entry || !entry->IsArray() || entry->Size() == 0) return -1;
    eng::Json level = entry->At(0);
    if (!level || !level->IsNumber()) return -1;
    // The range test below is a negated one, so that NaN, which fails both comparisons, is turned
    // away too.
    double value = level->AsNumber();
    // A channel number no node could be named after counts as none.
    if (!(value >= 0 && value <= 1e6)) return -1;
    // The range test keeps this cast within int; the fraction is dropped, so 2.7 means channel 2.
    return static_cast<int>(value);
}

// Looks only and creates nothing: a channel that has not been made yet gives null, which the stop
// methods take as nothing to stop.
eng::AudioSource* SoundManager::GetAudioSourceByName(const std::string& soundName) const {
    int level = GetSoundLevel(soundName);
    if (level < 0 || !node) return nullptr;
    eng::Node* channel = node->FindChild(std::to_string(level));
    return channel ? channel->GetComponent<eng::AudioSource>() : nullptr;
}

eng::AudioSource* SoundManager::Channel(int level, bool make) {
    if (level < 0 || !node) return nullptr;
    std::string name = std::to_string(level);
    eng::Node* channel = node->FindChild(name);
    if (!channel) {
        if (!make) return nullptr;
        channel = eng::Node::Create(name, node.Get());
    }
    auto* source = channel->GetComponent<eng::AudioSource>();
    // A channel node that was already in the scene may lack a source, so the source is added
    // separately from the node.
    if (!source && make) source = channel->AddComponent<eng::AudioSource>();
    return source;
}

void SoundManager::CreateMusicNode(const std::string& soundName, bool loop) {
    eng::AudioSource* source = Channel(GetSoundLevel(soundName), true);
    auto clip = mSoundDic.find(soundName);
    // The channel has been made by this point even when the clip is absent, so later lookups by
    // name find it.
    if (!source || clip == mSoundDic.end() || !clip->second) return;
    source->clip = clip->second;
    source->SetLoop(loop);
}

// ---- music

void SoundManager::PlayBGM() {
    if (Stored("SystemMusicOff", false) || Stored("MusicOff", false)) return;
    eng::AudioSource* source = GetAudioSourceByName(BGM);
    if (source && !source->isPlaying()) PlaySoundBase(BGM, source, true);
}

void SoundManager::StopBGM() {
    eng::AudioSource* source = GetAudioSourceByName(BGM);
    if (source && source->isPlaying()) source->Stop();
}

void SoundManager::ChangeBGM(const std::string& newBGM) {
    // Until "SystemMusicOff" has been stored once, changing the music does nothing.
    if (Stored("SystemMusicOff", true)) return;
    if (Stored("MusicOff", false) || newBGM == BGM) return;
    // StopBGM finds its channel through BGM, so the old music must stop before the name is
    // replaced, and PlayBGM must come after it.
    StopBGM();
    BGM = newBGM;
    PlayBGM();
}

void SoundManager::SystemRestoreMusic() {
    // Stored first, because PlayBGM reads this switch and would return at once if it were still
    // on.
    Store("SystemMusicOff", false);
    PlayBGM();
}

void SoundManager::SystemStopMusic() {
    Store("SystemMusicOff", true);
    StopBGM();
}

// ---- switches

void SoundManager::ForEachChannel(const std::function<void(eng::AudioSource*)>& fn, eng::AudioSource* except) {
    if (!node) return;
    for (eng::Node* channel : node->Children())
        if (auto* source = channel->GetComponent<eng::AudioSource>(); source && source != except) fn(source);
}

void SoundManager::StopAllSound(bool stopBGM) {
    Store("SoundOff", true);
    // With stopBGM false, the source on the music's channel is passed as the exception and keeps
    // playing; null excepts nothing.
    ForEachChannel([](eng::AudioSource* source) { source->Stop(); },
                   stopBGM ? nullptr : GetAudioSourceByName(BGM));
}

void SoundManager::StopSound(const std::string& soundName) {
    if (eng::AudioSource* source = GetAudioSourceByName(soundName)) source->Stop();
}

void SoundManager::PlayAllSound(bool play) {
    ForEachChannel([play](eng::AudioSource* source) {
        if (play) source->Play();
        else source->Stop();
    });
}

bool SoundManager::SoundChange() {
    bool before = Stored("SoundOff", false);
    // Only the switch changes: sounds already playing go on, and PlaySoundByName reads the new
    // value at its next call.
    Store("SoundOff", !before);
    return before;
}

void SoundManager::SystemStopSound() {
    Store("SystemSoundOff", true);
    ForEachChannel([](eng::AudioSource* source) { source->Stop(); });
}

void SoundManager::SystemRestoreSound() { Store("SystemSoundOff", false); }

// The default stands in when there is no RoleData and when the value is not a boolean. Callers
// choose it to suit: for "SystemMusicOff" PlayBGM passes false, while ChangeBGM passes true.
bool SoundManager::Stored(const std::string& key, bool defaultValue) const {
    auto* role = SC::GetC<RoleData>();
    if (!role) return defaultValue;
    eng::Json value = role->GetRoleData(key, defaultValue);
    return value && value->IsBool() ? value->AsBool() : defaultValue;
}

void SoundManager::Store(const std::string& key, bool value) {
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData(key, value);
}
