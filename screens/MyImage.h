#pragma once
// An image widget that fetches its sprite by itself: from a sprite atlas
// (`m_AtlasPath`, the sprite `ImageName`) or from an image file
// (`ImagePath`). It registers with LanguageManager and leaves it when
// destroyed.
//
// Template fields (besides Image's): "imageSource" for `type` ("Sprite",
// "Atlase" or 0 / 1; "type" names the script itself), "m_AtlasPath",
// "ImageName", "ImagePath".
#include <cstdint>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

enum class ImageType : std::int32_t { Sprite = 0, Atlase = 1 };

class MyImage : public eng::Image {
public:
    ImageType type = ImageType::Atlase;
    std::string m_AtlasPath;
    std::string ImageName;
    std::string ImagePath;

    void Awake() override;
    void OnDestroy() override;

    // Fetches the sprite again, only with force.
    void Refresh(bool force = false);
    void SetAtlasSprite();
    using eng::Image::SetSprite;
    void SetSprite();
    std::string GetPdfPath() const { return m_AtlasPath; }
    void SetPdfPath(const std::string& path);

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;

private:
    void OnAtlas(eng::SpriteAtlasPtr atlas);
    void OnSprite(eng::SpritePtr sprite);
    // Each fetch gets a number; only the latest one's answer is shown.
    std::uint64_t request_ = 0;
};
