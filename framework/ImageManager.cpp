/*
 * Serves sprites from a cache of textures and fetches missing images through ResourceManager.
 * LoadSprite answers at once for a cached texture; otherwise it queues the callback and starts a
 * fetch unless loadPath already lists the path, and OnTexture later stores the texture and answers
 * the queue. InitData loads the configuration text, which is stored in `config` before the next
 * start-up step runs.
 */
#include "framework/ImageManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"

void ImageManager::InitData(eng::RunAction next, eng::RunAction failed) {
    callback = std::move(next);
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) return;
    resources->LoadJson(path, TextAction::Bind(this, &ImageManager::OnConfigText), std::move(failed));
}

void ImageManager::OnConfigText(const std::string& text) {
    ReadConfig(text);
    if (callback) callback();
}

void ImageManager::ReadConfig(const std::string& res) { config = ReadAllList(res, path); }

std::string ImageManager::GetImagePath(const std::string& id, const std::string& defaultPath) {
    (void)id;
    return defaultPath;
}

void ImageManager::LoadSprite(const std::string& imagePath, SpriteAction spriteCallback) {
    auto loaded = mTextureDic.find(imagePath);
    if (loaded != mTextureDic.end()) {
        spriteCallback(eng::Sprite::FromTexture(loaded->second));
        return;
    }
    auto& waiting = mTextureCallbackDic[imagePath];
    eng::EraseDead(waiting);
    if (std::find(waiting.begin(), waiting.end(), spriteCallback) == waiting.end())
        waiting.push_back(std::move(spriteCallback));
    if (std::find(loadPath.begin(), loadPath.end(), imagePath) != loadPath.end()) return;
    // Recorded before the request goes out, so further calls for the same path only join the
    // queue.
    loadPath.push_back(imagePath);
    eng::Log::Info(imagePath);
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) return;
    // The lambda captures a plain `this`; the weak reference lets a texture that arrives after the
    // manager's destruction be dropped.
    std::weak_ptr<void> life = Life();
    resources->LoadTexture(imagePath, TextureAction::From([this, life, imagePath](eng::TexturePtr texture) {
        if (auto keep = life.lock()) OnTexture(imagePath, std::move(texture));
    }));
}

void ImageManager::OnTexture(const std::string& imagePath, eng::TexturePtr texture) {
    if (!texture) {
        // The widgets waiting for it get no sprite; the path is not fetched again.
        eng::Log::Warning("ImageManager: no texture for " + imagePath);
        mTextureCallbackDic.erase(imagePath);
        return;
    }
    mTextureDic[imagePath] = texture;
    auto waiting = mTextureCallbackDic.find(imagePath);
    if (waiting == mTextureCallbackDic.end()) return;
    // The list is moved out and its entry erased before the first callback runs, so a callback
    // that calls LoadSprite again cannot alter the vector being looped over.
    std::vector<SpriteAction> callbacks = std::move(waiting->second);
    mTextureCallbackDic.erase(waiting);
    eng::SpritePtr sprite = eng::Sprite::FromTexture(texture);
    for (const auto& each : callbacks) each(sprite);
}
