#pragma once
// Turns image files into sprites: each file is fetched once per run, and any
// number of widgets may wait for it meanwhile.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "framework/Singleton.h"

using SpriteAction = eng::Callback<void(eng::SpritePtr)>;

class ImageManager : public Singleton<ImageManager>, public eng::Tracked {
public:
    std::string path = "Config\\ImageConfig";
    eng::RunAction callback;
    // Textures fetched so far; an entry is never removed.
    std::map<std::string, eng::TexturePtr> mTextureDic;
    // Paths whose fetch has been started; never cleared.
    std::vector<std::string> loadPath;
    // Widgets waiting for an image, in the order they asked; no callback twice.
    std::map<std::string, std::vector<SpriteAction>> mTextureCallbackDic;

    // Loads `path` and then calls `callback` (the configuration chain's next
    // step); `failed` runs instead when the file gives no text.
    void InitData(eng::RunAction callback, eng::RunAction failed = nullptr);
    // `config` = the member "all" of the file's text.
    void ReadConfig(const std::string& res);
    std::string GetImagePath(const std::string& id, const std::string& defaultPath = "");
    // A sprite over the whole image at `path`: at once when the image is in,
    // otherwise when it arrives.
    void LoadSprite(const std::string& path, SpriteAction callback);

private:
    void OnConfigText(const std::string& text);
    void OnTexture(const std::string& path, eng::TexturePtr texture);
};
