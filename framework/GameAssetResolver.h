#pragma once
// Answers the engine's requests for named assets (eng::Assets) with the
// game's loaders:
//   sprite          a sprite of the loaded atlases (the packed art,
//                   "Assets/Sources/Art.spriteatlas"), its image fetched by
//                   ImageManager; else, for a name that is an image path
//                   ("Assets\Sources\Image\a.png"), ImageManager::LoadSprite
//   texture         ResourceManager::LoadTexture
//   clip (audio)    ResourceManager::LoadClip of Sources/Sound/<name>(.mp3)
//   animation clip  the clip of that name in "Config\AnimationClipConfig"
//   font            the files of Font/<name>/ in the packed data, in order
// Installed once at start-up (SC::Init); names asked for before then are
// asked again by the engine.
#include <map>
#include <string>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "engine/ui/Sprite.h"

class GameAssetResolver : public eng::AssetResolver, public eng::Tracked {
public:
    static constexpr const char* kArtAtlas = "Assets/Sources/Art.spriteatlas";
    static constexpr const char* kClipConfig = "Config\\AnimationClipConfig";

    // The one resolver of the game.
    static GameAssetResolver& Instance();

    // Forgets what it loaded, starts loading the atlases and installs itself.
    void Install(std::vector<std::string> atlasPaths = {kArtAtlas});
    void Request(eng::AssetKind kind, const std::string& name) override;

    // Whether every atlas has arrived (or failed).
    bool AtlasesReady() const { return atlasesPending_ == 0; }

private:
    void OnAtlas(eng::SpriteAtlasPtr atlas);
    void ResolveSprite(const std::string& name);
    void OnClipConfig(const std::string& text);
    void ProvideAnimationClip(const std::string& name);
    void ProvideFont(const std::string& name);

    std::vector<eng::SpriteAtlasPtr> atlases_;
    int atlasesPending_ = 0;
    std::vector<std::string> spritesWaiting_;
    enum class ClipTable { NotLoaded, Loading, Loaded } clipTable_ = ClipTable::NotLoaded;
    eng::Json clips_;
    std::vector<std::string> clipsWaiting_;
};
