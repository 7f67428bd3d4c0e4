/*
 * Builds the URLs of configuration files and assets and passes them to the script in
 * SC::GameManager, which does the fetching. Configuration texts go from ConfigLoadJson or LoadJson
 * to FetchCandidate, which steps through a list of URLs until one gives a text. Template and atlas
 * archives share FetchArchive, while textures and clips go straight to the loader. A URL builder
 * that has no base location returns none, and the load stops before any fetch. In the editor the
 * archive, atlas and texture loaders return without fetching.
 */
#include "framework/ResourceManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/ConfigManager.h"
#include "framework/GameManager.h"
#include "framework/ResourceURL.h"
#include "framework/SC.h"

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing `from` is not
    // matched again. `from` must not be empty, as an empty string is found at every position and
    // the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}


// The path of a configuration file without its first component ("Config"
// and one separator); none when the path is too short to have one.
std::optional<std::string> AfterConfigFolder(const std::string& path) {
    constexpr std::size_t kPrefix = 7;  // "Config" and a separator
    // Exactly seven characters are refused too, since nothing would remain. "Config\ImageConfig"
    // gives "ImageConfig"; the prefix is cut by length, whatever its separator.
    if (path.size() <= kPrefix) {
        eng::Log::Error("not a configuration path: " + path);
        return std::nullopt;
    }
    return path.substr(kPrefix);
}

// Looked up anew for each load, because the pointer is cleared when the script is destroyed.
GameManager* Loader() {
    if (!SC::GameManager) eng::Log::Error("no GameManager to load with");
    return SC::GameManager;
}
}  // namespace

std::optional<std::string> ResourceManager::BaseAssetURL() {
    // Turns the exception for an unsupported platform into none, so the URL builders only have to
    // test an optional.
    try {
        return ResourceURL::GetBaseAssetURL();
    } catch (const PlatformNotSupportedError& error) {
        eng::Log::Error(error.what());
        return std::nullopt;
    }
}

eng::Json ReadAllList(const std::string& text, const std::string& fileName) {
    std::string error;
    eng::Json root = eng::JsonValue::Parse(text, &error);
    // Text that does not parse and valid JSON of another kind, such as an array, are refused
    // alike; the parser's message is added when there is one.
    if (!root || !root->IsObject()) {
        eng::Log::Error(fileName + " is not a JSON object" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    return eng::JsonGet(root, "all");
}

void ResourceManager::Init() {
    mSpriteDic.clear();
    mSpriteCallbackDic.clear();
}

// ---- platform

bool ResourceManager::IsInWindowsEditor() { return IsInPCEditor() || IsInMacEditor(); }
bool ResourceManager::IsInPCEditor() { return eng::AppInfo::GetPlatform() == eng::Platform::WindowsEditor; }
bool ResourceManager::IsInMacEditor() { return eng::AppInfo::GetPlatform() == eng::Platform::OSXEditor; }
bool ResourceManager::IsIPhone() { return eng::AppInfo::GetPlatform() == eng::Platform::IPhonePlayer; }

std::string ResourceManager::GetRightPath(const std::string& path) {
    std::string right = path;
    if (IsInPCEditor()) std::replace(right.begin(), right.end(), '/', '\\');
    else std::replace(right.begin(), right.end(), '\\', '/');
    return right;
}

std::string ResourceManager::JoinPath(const std::vector<std::string>& parts) {
    char separator = eng::AppInfo::DirectorySeparator();
    std::string joined;
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) {
            char last = joined.back();
            // "/" counts as an ending on every platform, so where the separator is "\" the parts
            // "base/" and "Config" still give "base/Config". Only the end of the joined text is
            // examined; a separator at the start of a part is kept.
            bool endsInSeparator = last == separator || last == '/';
            if (!endsInSeparator) joined += separator;
        }
        joined += part;
    }
    return joined;
}

// ---- configuration files

std::optional<std::string> ResourceManager::ConfigJsonURL(const std::string& path) {
    if (IsInWindowsEditor()) return JoinPath({eng::AppInfo::DataPath(), "Sources", path + ".json"});
    auto rest = AfterConfigFolder(path);
    // The base is asked for only when the path was accepted, so a bad path logs one error and not
    // two.
    auto base = rest ? BaseAssetURL() : std::nullopt;
    if (!base) return std::nullopt;
    // The folder is cut off and added again, which replaces the separator written after it: with
    // "/" as separator and the base "base", "Config\ImageConfig" becomes
    // "base/Config/ImageConfig.aka".
    return JoinPath({*base, "Config", *rest + ".aka"});
}

std::optional<std::string> ResourceManager::JsonURL(const std::string& path) {
    auto* configs = SC::GetC<ConfigManager>();
    // Without a ConfigManager this is false, and outside the editor the plain ".json" variant is
    // chosen.
    bool isAka = configs && configs->GetVB("IsAKA", false);
    if (IsInWindowsEditor() || isAka) return ConfigJsonURL(path);
    auto base = BaseAssetURL();
    if (!base) return std::nullopt;
    // The plain variant keeps the path's own separators.
    return JoinPath({*base, path + ".json"});
}

void ResourceManager::ConfigLoadJson(const std::string& path, TextAction callback, eng::RunAction callbacknext) {
    auto url = ConfigJsonURL(path);
    if (!url) return;
    // With a single candidate an empty text leads straight to callbacknext: `next` goes from 0 to
    // 1, which equals the list's size.
    LoadJsonBase({*url}, std::move(callback), 0, std::move(callbacknext));
}

void ResourceManager::LoadJson(const std::string& path, TextAction callback, eng::RunAction callbacknext) {
    auto url = JsonURL(path);
    if (!url) return;
    LoadJsonBase({*url}, std::move(callback), 0, std::move(callbacknext));
}

void ResourceManager::LoadJsonBase(std::vector<std::string> pathList, TextAction callback, std::size_t next,
                                   eng::RunAction callbacknext) {
    // The list moves into a shared pointer because the text callbacks need it after this call has
    // returned; each further attempt then copies the pointer and not the strings.
    FetchCandidate(std::make_shared<std::vector<std::string>>(std::move(pathList)), std::move(callback), next,
                   std::move(callbacknext));
}

void ResourceManager::FetchCandidate(std::shared_ptr<std::vector<std::string>> list, TextAction callback,
                                     std::size_t next, eng::RunAction callbacknext) {
    // This also covers an empty list and a start index beyond the end.
    if (next >= list->size()) {
        if (callbacknext) callbacknext();
        return;
    }
    GameManager* loader = Loader();
    if (!loader) return;
    // TrackedText drops the text once this service is destroyed, which the captured `this` depends
    // on.
    loader->LoadTxt((*list)[next], TrackedText(this, [this, list, callback, next, callbacknext](const std::string& text) {
                        if (text.empty()) {
                            // An empty file counts as a missing one: try the next candidate.
                            FetchCandidate(list, callback, next + 1, callbacknext);
                            return;
                        }
                        if (callback) callback(text);
                    }));
}

// ---- assets

std::optional<std::string> ResourceManager::AssetBundleURL(const std::string& path) {
    std::string rest = path;
    // In each separator style the longer prefix stands before the shorter one, as the loop stops
    // at the first match; the other way round, "StreamingAssets" would stay in the path.
    for (const char* prefix : {"Assets\\StreamingAssets\\", "Assets\\", "Assets/StreamingAssets/", "Assets/"}) {
        if (rest.rfind(prefix, 0) == 0) {
            rest.erase(0, std::string(prefix).size());
            break;
        }
    }
    // Lower-casing comes before the replacement so that ".Prefab" is matched as well:
    // "Assets/UI/Shop.Prefab" ends up as "ui/shop.bundle".
    rest = Lower(rest);
    ReplaceAll(rest, ".prefab", GameManager::kBundleExtension);
    auto base = BaseAssetURL();
    if (!base) return std::nullopt;
    return JoinPath({*base, rest});
}

std::optional<std::string> ResourceManager::AtlasURL(const std::string& path) {
    std::string rest = path;
    // Separators are unified first so that the folder prefix matches in either style, and the
    // prefix goes before lower-casing because it is written with capitals.
    // "Assets/Sources/UI/Main.spriteatlas" becomes "ui\mainatlas.bundle"; the backslash left in it
    // is turned by GameManager::FetchStep for file and jar URLs where the platform needs "/".
    std::replace(rest.begin(), rest.end(), '/', '\\');
    ReplaceAll(rest, "Assets\\Sources\\", "");
    rest = Lower(rest);
    ReplaceAll(rest, ".spriteatlas", std::string("atlas") + GameManager::kBundleExtension);
    auto base = BaseAssetURL();
    if (!base) return std::nullopt;
    return JoinPath({*base, "sources", "prefab", rest});
}

std::optional<std::string> ResourceManager::TextureURL(const std::string& path) {
    std::string rest = path;
    // Unlike the archive URLs, the letter case is kept: "Assets\Icons\Gem.png" is looked for as
    // "Icons\Gem.png" under "Image".
    ReplaceAll(rest, "Assets\\", "");
    auto base = BaseAssetURL();
    if (!base) return std::nullopt;
    return JoinPath({*base, "Image", rest});
}

void ResourceManager::FetchArchive(const std::optional<std::string>& url,
                                   std::function<void(const std::string& url, std::shared_ptr<AssetBundle>)> onDone) {
    // The loader is asked for only when there is a URL, so a failed URL builder is not followed by
    // a second error line.
    GameManager* loader = url ? Loader() : nullptr;
    if (!loader) return;
    std::string target = *url;
    // Holds only a weak reference to the service, so a pending fetch neither keeps it alive nor
    // calls onDone after its destruction.
    loader->LoadAssetBundle(target, BundleAction::From([life = Life(), target, onDone](std::shared_ptr<AssetBundle> bundle) {
        if (!life.expired()) onDone(target, std::move(bundle));
    }));
}

void ResourceManager::LoadAssetBundle(const std::string& path, TemplateAction callback, eng::RunAction onFail) {
    if (IsInWindowsEditor()) return;
    FetchArchive(AssetBundleURL(path), [callback, onFail](const std::string& url, std::shared_ptr<AssetBundle> bundle) {
        // Only a missing archive counts as a failure; one whose template does not match its file
        // name reaches `callback` as an invalid template.
        if (!bundle) {
            eng::Log::Error("LoadAssetBundle Fail!" + url);
            onFail();
            return;
        }
        // Archives stay loaded for the run: callers fetch each template once.
        callback(bundle->MainTemplate());
    });
}

void ResourceManager::LoadAtlas(const std::string& path, AtlasAction callback) {
    // Tested before the editor check, so a wrong path is reported in the editor too. The
    // comparison is case-sensitive.
    if (!EndsWith(path, ".spriteatlas")) {
        eng::Log::Error("LoadAtlas Path Error" + path);
        return;
    }
    if (IsInWindowsEditor()) return;
    FetchArchive(AtlasURL(path), [callback](const std::string& url, std::shared_ptr<AssetBundle> bundle) {
        // An archive without a usable atlas still calls back, with null; a failed fetch does not
        // call back at all.
        if (bundle) callback(AtlasOfTemplate(bundle->MainTemplate(), url));
    });
}

eng::SpriteAtlasPtr ResourceManager::AtlasOfTemplate(const eng::Template& tmpl, const std::string& url) {
    eng::Json root = tmpl ? tmpl.ToJson() : nullptr;
    eng::Json components = eng::JsonGet(root, "components");
    if (components && components->IsArray()) {
        for (const auto& component : components->Items()) {
            eng::Json type = eng::JsonGet(component, "type");
            if (!type || !type->IsString() || type->AsString() != "AtlasComponent") continue;
            // An AtlasComponent whose atlas cannot be read does not end the search, as a later
            // component may still supply one.
            if (auto atlas = eng::SpriteAtlas::FromJson(eng::JsonGet(component, "spriteAtlas"))) return atlas;
        }
    }
    eng::Log::Warning("no AtlasComponent with a sprite atlas in " + url);
    return nullptr;
}

void ResourceManager::LoadTexture(const std::string& path, TextureAction callback) {
    if (IsInWindowsEditor()) return;
    eng::Log::Info(path);
    auto url = TextureURL(path);
    GameManager* loader = url ? Loader() : nullptr;
    if (!loader) return;
    eng::Log::Info(*url);
    // The callback is passed on without a lifetime guard, so a caller that captures itself must
    // add its own, as ImageManager does with Life().
    loader->LoadAssetTexture(*url, std::move(callback));
}

void ResourceManager::LoadClip(const std::string& url, ClipAction action) {
    // The URL is used as given; no project path is mapped here.
    if (GameManager* loader = Loader()) loader->LoadMp3(url, std::move(action));
}

void ResourceManager::GetAllFiles(const std::string& dir, std::vector<std::string>& filePaths) {
    std::vector<std::string> above;
    ListFolder(dir, filePaths, above);
}

void ResourceManager::ListFolder(const std::string& dir, std::vector<std::string>& filePaths,
                                 std::vector<std::string>& above) {
    if (!eng::Files::IsDirectory(dir)) return;
    // A link back to a folder the walk is inside already is not followed:
    // the walk always ends.
    std::error_code ec;
    // Resolving links gives a folder one identity however it was reached; when that fails, the
    // path as given stands in for it.
    std::string identity = std::filesystem::canonical(dir, ec).string();
    if (ec) identity = dir;
    // Only the folders on the current branch are compared. Inside "/a/b", a link to "/a" is
    // skipped, while a folder linked from two siblings is listed under both.
    if (std::find(above.begin(), above.end(), identity) != above.end()) return;
    std::vector<std::string> folders;
    for (const auto& name : eng::Files::List(dir)) {
        std::string full = JoinPath({dir, name});
        // Subfolders are set aside and entered after the loop, so a folder's own files come before
        // those from below it.
        if (eng::Files::IsDirectory(full)) folders.push_back(full);
        else filePaths.push_back(full);
    }
    above.push_back(identity);
    for (const auto& folder : folders) ListFolder(folder, filePaths, above);
    // Taken off again so that `above` holds just the current branch when the next sibling is
    // walked.
    above.pop_back();
}
