/*
 * Fetches an image widget's sprite asynchronously, from an atlas or from a single file, and shows
 * it when it arrives. Both routes draw numbers from the same counter, so an answer overtaken by a
 * later fetch of either kind is dropped.
 */
#include "screens/MyImage.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/core/Log.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "screens/LanguageManager.h"

namespace {
// The order matches the values of ImageType; Serialize picks the name by position.
const char* const kTypeNames[] = {"Sprite", "Atlase"};
}  // namespace

void MyImage::Awake() {
    eng::Image::Awake();
    if (auto* languages = SC::GetC<LanguageManager>()) {
        Refresh(true);
        languages->AddSprite(this);
    }
}

void MyImage::OnDestroy() {
    if (auto* languages = SC::GetC<LanguageManager>()) languages->RemoveSprite(this);
}

void MyImage::Refresh(bool force) {
    // Without force nothing is fetched, so the unforced refresh on a language change leaves the
    // sprite as it is.
    if (!force) return;
    if (type == ImageType::Sprite) SetSprite();
    else if (type == ImageType::Atlase) SetAtlasSprite();
}

void MyImage::SetAtlasSprite() {
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) return;
    // If fetch 1 answers after fetch 2 has started, its number 1 no longer equals request_ and the
    // answer is ignored.
    std::uint64_t mine = ++request_;
    std::weak_ptr<void> life = Life();
    resources->LoadAtlas(m_AtlasPath, AtlasAction::From([this, life, mine](eng::SpriteAtlasPtr atlas) {
        // The life check must come first, because request_ is read through this, which may be gone
        // by then. A null atlas stops here since OnAtlas dereferences it.
        if (life.expired() || mine != request_ || !atlas) return;
        OnAtlas(std::move(atlas));
    }));
}

void MyImage::OnAtlas(eng::SpriteAtlasPtr atlas) { SetSprite(atlas->GetSprite(ImageName)); }

void MyImage::SetSprite() {
    auto* images = SC::GetC<ImageManager>();
    if (!images) return;
    std::uint64_t mine = ++request_;
    std::weak_ptr<void> life = Life();
    images->LoadSprite(ImagePath, SpriteAction::From([this, life, mine](eng::SpritePtr sprite) {
        if (life.expired() || mine != request_) return;
        OnSprite(std::move(sprite));
    }));
}

// Passing a sprite selects the base class's SetSprite; the version without arguments would start
// another fetch.
void MyImage::OnSprite(eng::SpritePtr sprite) { SetSprite(std::move(sprite)); }

void MyImage::SetPdfPath(const std::string& path) {
    eng::Log::Info("SetPdfPath " + path);
    // Only the path changes here; the picture follows at the next atlas fetch.
    m_AtlasPath = path;
}

void MyImage::Deserialize(const eng::Json& fields) {
    eng::Image::Deserialize(fields);
    eng::Json kind = eng::JsonGet(fields, "imageSource");
    // As a number, 0 means Sprite and any other value Atlase; anything else is read by name.
    if (kind && kind->IsNumber()) type = kind->AsInt() == 0 ? ImageType::Sprite : ImageType::Atlase;
    else eng::fields::ReadEnum(fields, "imageSource", kTypeNames, &type);
    eng::fields::Read(fields, "m_AtlasPath", &m_AtlasPath);
    eng::fields::Read(fields, "ImageName", &ImageName);
    eng::fields::Read(fields, "ImagePath", &ImagePath);
}

eng::Json MyImage::Serialize() const {
    eng::Json o = eng::Image::Serialize();
    o->Set("imageSource", eng::JsonValue::String(kTypeNames[type == ImageType::Sprite ? 0 : 1]));
    o->Set("m_AtlasPath", eng::JsonValue::String(m_AtlasPath));
    o->Set("ImageName", eng::JsonValue::String(ImageName));
    o->Set("ImagePath", eng::JsonValue::String(ImagePath));
    return o;
}

ENG_REGISTER_COMPONENT(MyImage)
