#pragma once
// Turns project paths of configuration files and assets into the URLs of the
// packed data and fetches them through the GameManager script. Also tells
// the platform apart for the loaders.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "engine/scene/Template.h"
#include "engine/audio/AudioClip.h"
#include "framework/Singleton.h"

struct AssetBundle;

namespace eng {
class Sprite;
class SpriteAtlas;
class Texture;
}  // namespace eng

// A callback taking a file's text.
using TextAction = eng::Callback<void(const std::string&)>;
using TemplateAction = eng::Callback<void(const eng::Template&)>;
using AtlasAction = eng::Callback<void(std::shared_ptr<eng::SpriteAtlas>)>;
using TextureAction = eng::Callback<void(std::shared_ptr<eng::Texture>)>;
using ClipAction = eng::Callback<void(eng::AudioClipPtr)>;

// A text callback made from a function object that does nothing once
// `owner` has been destroyed.
template <class F>
TextAction TrackedText(const eng::Tracked* owner, F f) {
    std::weak_ptr<void> life = owner->Life();
    return TextAction::From([life, f = std::move(f)](const std::string& text) mutable {
        if (auto keep = life.lock()) f(text);
    });
}

// The member "all" of a configuration file's text, none (with an error
// line naming the file) when the text is no JSON object.
eng::Json ReadAllList(const std::string& text, const std::string& fileName);

class ResourceManager : public Singleton<ResourceManager>, public eng::Tracked {
public:
    // Sprites by name and the callbacks waiting for them.
    std::map<std::string, std::shared_ptr<eng::Sprite>> mSpriteDic;
    std::map<std::string, std::vector<eng::Callback<void(std::shared_ptr<eng::Sprite>)>>> mSpriteCallbackDic;

    // Creates the sprite table and the table of waiting callbacks.
    void Init() override;

    // ---- platform
    // Inside the editor on Windows or macOS.
    static bool IsInWindowsEditor();
    static bool IsInPCEditor();
    static bool IsInMacEditor();
    static bool IsIPhone();
    // Windows editor: every "/" becomes "\"; elsewhere every "\" becomes "/".
    static std::string GetRightPath(const std::string& path);
    // The parts joined with the platform's separator, none added after a
    // part that ends in one; empty parts are skipped.
    static std::string JoinPath(const std::vector<std::string>& parts);

    // ---- configuration files
    // Loads a file without consulting GameConfig: in the editor the plain
    // file under the application data, elsewhere the ".aka" variant.
    // callbacknext runs when the file gives no text.
    void ConfigLoadJson(const std::string& path, TextAction callback, eng::RunAction callbacknext = nullptr);
    // Loads a file, the variant chosen by GameConfig's "IsAKA".
    void LoadJson(const std::string& path, TextAction callback, eng::RunAction callbacknext = nullptr);
    // Fetches the candidates from `next` on until one gives a text; with
    // none left, calls callbacknext.
    void LoadJsonBase(std::vector<std::string> pathList, TextAction callback, std::size_t next,
                      eng::RunAction callbacknext);
    // The URLs those loaders fetch; none (and an error line) when the
    // platform has no asset location or the path is not a configuration path.
    static std::optional<std::string> ConfigJsonURL(const std::string& path);
    std::optional<std::string> JsonURL(const std::string& path);

    // ---- assets
    // The archive's template; when the archive cannot be had, the failure
    // is logged and onFail (when given) is called instead.
    void LoadAssetBundle(const std::string& path, TemplateAction callback, eng::RunAction onFail = nullptr);
    void LoadAtlas(const std::string& path, AtlasAction callback);
    void LoadTexture(const std::string& path, TextureAction callback);
    void LoadClip(const std::string& url, ClipAction action);
    // Appends the full path of every file in `dir` and, depth first, in
    // every folder below it.
    void GetAllFiles(const std::string& dir, std::vector<std::string>& filePaths);
    // The base asset location, or none (with the error in the log) on a
    // platform that has none.
    static std::optional<std::string> BaseAssetURL();
    static std::optional<std::string> AssetBundleURL(const std::string& path);
    static std::optional<std::string> AtlasURL(const std::string& path);
    static std::optional<std::string> TextureURL(const std::string& path);

    // Carried without behaviour.
    void LoadElement() {}
    void ParticleSystemRePlay() {}
    void SetParticleColor() {}
    void LoadSpriteAll() {}
    std::shared_ptr<eng::Sprite> GetSpriteList() { return nullptr; }

    // The sprite atlas of an atlas archive's template: the "spriteAtlas"
    // field of its AtlasComponent; none (with a warning) when it has none.
    static std::shared_ptr<eng::SpriteAtlas> AtlasOfTemplate(const eng::Template& tmpl, const std::string& url);

private:
    // Fetches the archive at url (nothing when there is none) and hands it,
    // or none, to onDone while this service lives.
    void FetchArchive(const std::optional<std::string>& url,
                      std::function<void(const std::string& url, std::shared_ptr<AssetBundle>)> onDone);
    static void ListFolder(const std::string& dir, std::vector<std::string>& filePaths,
                           std::vector<std::string>& above);
    void FetchCandidate(std::shared_ptr<std::vector<std::string>> list, TextAction callback, std::size_t next,
                        eng::RunAction callbacknext);
};
