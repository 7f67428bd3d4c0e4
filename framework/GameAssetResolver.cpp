/*
 * Turns the engine's requests for named assets into loads and hands the results back through
 * eng::Assets. Request picks the route by kind: textures and audio clips go straight to
 * ResourceManager, and fonts are read from disk before the call returns. Sprites and animation
 * clips need other data first, so their names queue until the last atlas or the clip table is in,
 * when OnAtlas or OnClipConfig works through the queue. Install resets this shared state and
 * registers the resolver. The loader lambdas hold a weak life token and do nothing once the
 * resolver is gone.
 */
#include "framework/GameAssetResolver.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "framework/GameManager.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"

namespace {

// Only the name is lowered, so the endings passed in must be lower case already. For "pic.PNG" and
// ".png" the last 4 of 7 characters are compared, from position 3. The size test comes first
// because the subtraction would wrap around for a name shorter than the ending.
bool EndsWithAny(const std::string& name, std::initializer_list<const char*> endings) {
    std::string lower = name;
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter
    // for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(endings.begin(), endings.end(), [&](const char* e) {
        std::string_view end(e);
        return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    });
}

}  // namespace

GameAssetResolver& GameAssetResolver::Instance() {
    static GameAssetResolver resolver;
    return resolver;
}

void GameAssetResolver::Install(std::vector<std::string> atlasPaths) {
    atlases_.clear();
    spritesWaiting_.clear();
    clipTable_ = ClipTable::NotLoaded;
    clips_ = nullptr;
    clipsWaiting_.clear();
    atlasesPending_ = 0;
    for (const std::string& path : atlasPaths) {
        auto url = ResourceManager::AtlasURL(path);
        // A path that starts no load must not be counted, as no callback would bring the count
        // down again.
        if (!url || !SC::GameManager) continue;
        // Counted before the load starts, so OnAtlas finds its own load in the count even if the
        // callback runs at once.
        ++atlasesPending_;
        std::weak_ptr<void> life = Life();
        std::string target = *url;
        SC::GameManager->LoadAssetBundle(target, BundleAction::From([this, life, target](std::shared_ptr<AssetBundle> bundle) {
            if (life.expired()) return;
            OnAtlas(bundle ? ResourceManager::AtlasOfTemplate(bundle->MainTemplate(), target) : nullptr);
        }));
    }
    eng::Assets::SetResolver(this);
}

// A failed load arrives here as null and still lowers the count. With two atlases pending, the
// first call goes from 2 to 1 and returns; the second reaches 0 and resolves the waiting names.
void GameAssetResolver::OnAtlas(eng::SpriteAtlasPtr atlas) {
    if (atlas) atlases_.push_back(std::move(atlas));
    if (--atlasesPending_ > 0) return;
    // Moved out first, so a request made during the loop cannot change the list being walked.
    std::vector<std::string> waiting = std::move(spritesWaiting_);
    spritesWaiting_.clear();
    for (const std::string& name : waiting) ResolveSprite(name);
}

void GameAssetResolver::Request(eng::AssetKind kind, const std::string& name) {
    std::weak_ptr<void> life = Life();
    switch (kind) {
    case eng::AssetKind::Sprite:
        if (atlasesPending_ > 0) spritesWaiting_.push_back(name);
        else ResolveSprite(name);
        return;
    case eng::AssetKind::Texture: {
        auto* resources = SC::GetC<ResourceManager>();
        if (!resources) return eng::Assets::Missing(kind, name);
        resources->LoadTexture(name, TextureAction::From([life, name](eng::TexturePtr texture) {
            if (!life.expired()) eng::Assets::Provide(name, std::move(texture));
        }));
        return;
    }
    case eng::AssetKind::AudioClip: {
        auto* resources = SC::GetC<ResourceManager>();
        auto base = ResourceManager::BaseAssetURL();
        if (!resources || !base) return eng::Assets::Missing(kind, name);
        // "Hit" becomes "Hit.mp3", while "Hit.MP3" keeps its own spelling.
        std::string file = EndsWithAny(name, {".mp3"}) ? name : name + ".mp3";
        resources->LoadClip(ResourceManager::JoinPath({*base, "Sources", "Sound", file}),
                            ClipAction::From([life, name](eng::AudioClipPtr clip) {
                                if (!life.expired()) eng::Assets::Provide(name, std::move(clip));
                            }));
        return;
    }
    case eng::AssetKind::AnimationClip:
        // The first request starts the one table load and later ones only queue. Without a
        // ResourceManager the state stays NotLoaded, so the next request tries again.
        if (clipTable_ == ClipTable::Loaded) return ProvideAnimationClip(name);
        clipsWaiting_.push_back(name);
        if (clipTable_ == ClipTable::Loading) return;
        if (auto* resources = SC::GetC<ResourceManager>()) {
            clipTable_ = ClipTable::Loading;
            resources->LoadJson(kClipConfig, TextAction::Bind(this, &GameAssetResolver::OnClipConfig),
                                eng::RunAction::From([this, life] {
                                    // Failure takes the same route as success, with empty text, so
                                    // the queued names still get an answer.
                                    if (!life.expired()) OnClipConfig("");
                                }));
        }
        return;
    case eng::AssetKind::Font:
        return ProvideFont(name);
    }
}

void GameAssetResolver::ResolveSprite(const std::string& name) {
    eng::SpritePtr found;
    // The atlases are searched in the order they arrived, and the first one holding the name wins.
    for (const auto& atlas : atlases_)
        if ((found = atlas->GetSprite(name))) break;
    auto* images = SC::GetC<ImageManager>();
    std::string imagePath = found && found->texture ? found->texture->name : name;
    if (!images || (!found && !EndsWithAny(name, {".png", ".jpg", ".jpeg"}))) return eng::Assets::Missing(eng::AssetKind::Sprite, name);
    std::weak_ptr<void> life = Life();
    // The atlas knows the sprite's rectangle, density and border; the image
    // service fetches its image once, however many sprites share it.
    images->LoadSprite(imagePath, SpriteAction::From([life, name, found](eng::SpritePtr image) {
        if (life.expired() || !image) return;
        if (!found) return eng::Assets::Provide(name, std::move(image));
        // The texture goes into a copy, which leaves the atlas's own sprite as it was for later
        // requests.
        auto sprite = std::make_shared<eng::Sprite>(*found);
        sprite->texture = image->texture;
        eng::Assets::Provide(name, std::move(sprite));
    }));
}

void GameAssetResolver::OnClipConfig(const std::string& text) {
    // Set after a failure too: from here on names are answered directly instead of queueing, and
    // the table is not loaded again until Install resets the state.
    clipTable_ = ClipTable::Loaded;
    clips_ = text.empty() ? nullptr : ReadAllList(text, kClipConfig);
    std::vector<std::string> waiting = std::move(clipsWaiting_);
    clipsWaiting_.clear();
    for (const std::string& name : waiting) ProvideAnimationClip(name);
}

void GameAssetResolver::ProvideAnimationClip(const std::string& name) {
    eng::Json json = eng::JsonGet(clips_, name);
    auto clip = json && json->IsObject() ? eng::AnimationClip::FromJson(json, name) : nullptr;
    if (clip) eng::Assets::Provide(name, eng::AnimationClipPtr(std::move(clip)));
    else eng::Assets::Missing(eng::AssetKind::AnimationClip, name);
}

void GameAssetResolver::ProvideFont(const std::string& name) {
    // Font/<name>/0.ttf, 1.ttc, ...: the packer's numbering is the order of choice.
    std::string dir = eng::AppInfo::StreamingAssetsPath() + "/Font/" + name;
    std::vector<std::vector<std::uint8_t>> files;
    // The name is used as a single directory below Font, so one containing a separator, or equal
    // to "..", is reported missing without looking at the disk.
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != ".." &&
        eng::Files::IsDirectory(dir)) {
        for (int index = 0;; ++index) {
            // The dot in the prefix keeps index 1 from matching "10.ttf". The first number without
            // a file ends the search: with 0.ttf, 1.ttc and 3.ttf, two files are used. If entries
            // share a number, the last one listed is taken.
            std::string file;
            for (const std::string& entry : eng::Files::List(dir))
                if (entry.rfind(std::to_string(index) + ".", 0) == 0) file = entry;
            if (file.empty()) break;
            auto bytes = eng::Files::Read(dir + "/" + file);
            if (!bytes) break;
            files.emplace_back(bytes->begin(), bytes->end());
        }
    }
    if (files.empty()) return eng::Assets::Missing(eng::AssetKind::Font, name);
    eng::Assets::Provide(name, eng::Font::Create(name, std::move(files)));
}
