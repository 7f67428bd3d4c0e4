/*
 * Checks textures, sprites and atlases without real image files. Texture sizes are read from
 * hand-built PNG and JPEG headers, and the bytes are kept undecoded. Sprites share the texture
 * they are cut from, and an atlas builds its sprites from JSON and finds them by name.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Texture.h"

using namespace eng;

namespace {

// The smallest start of a PNG that holds a size: the signature, then an IHDR chunk with width and
// height as four bytes each, highest first. There is no checksum and no pixel data.
std::string Png(int w, int h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit lengths here and below keep the zero bytes, at which a plain C string would
    // end.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

// A JPEG start, an APP0 segment, then a baseline frame header.
std::string Jpeg(int w, int h) {
    std::string b("\xFF\xD8", 2);
    // A segment's length counts its own two bytes, so 0x10 = 16 leaves 14 bytes of filler. The
    // reader has to skip them to reach the frame header.
    b += std::string("\xFF\xE0\x00\x10", 4) + std::string(14, 'j');
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG stores the height before the width, in two bytes each.
    b += char(h >> 8);
    b += char(h & 0xFF);
    b += char(w >> 8);
    b += char(w & 0xFF);
    // Fills up the frame's stated length: 0x11 = 17, less 2 for the length, 1 for the precision
    // and 4 for the size.
    b += std::string(10, '\0');
    return b;
}

TEST(TextureTest, SizeFromImageHeaders) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int w, h;
    };
    // The height of 70000 doesn't fit in 16 bits, so it needs all four bytes. Cutting the PNG at
    // 20 bytes leaves the width but no height; cutting the JPEG at 26 leaves one byte of the
    // height.
    const Case cases[] = {
        {"png", Png(256, 128), true, 256, 128},
        {"large png", Png(4096, 70000), true, 4096, 70000},
        {"jpeg", Jpeg(640, 480), true, 640, 480},
        {"truncated png", Png(256, 128).substr(0, 20), false, 0, 0},
        {"png of no size", Png(0, 10), false, 0, 0},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0},
        {"truncated jpeg", Jpeg(640, 480).substr(0, 26), false, 0, 0},
        {"text", "<html>404</html>", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Texture::FromImageBytes("Icon", c.bytes);
        ASSERT_EQ(t != nullptr, c.ok);
        // A rejected image gives no texture to look at.
        if (!t) continue;
        EXPECT_EQ(t->name, "Icon");
        EXPECT_EQ(t->width, c.w);
        EXPECT_EQ(t->height, c.h);
        EXPECT_EQ(t->data.size(), c.bytes.size());
        // Only the header has been read; the encoded bytes stay in data.
        EXPECT_TRUE(t->pixels.empty());
    }
}

TEST(SpriteTest, WholeTextureSprite) {
    auto tex = Texture::Create("Bg", 300, 200);
    auto s = Sprite::FromTexture(tex);
    EXPECT_EQ(s->texture, tex);
    EXPECT_EQ(s->name, "Bg");
    EXPECT_EQ(s->rect, Rect(0, 0, 300, 200));
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(s->pixelsPerUnit, Sprite::kDefaultPixelsPerUnit);
    // Two sprites over one texture are two sprites sharing it.
    auto again = Sprite::FromTexture(tex);
    EXPECT_NE(again, s);
    EXPECT_EQ(again->texture, s->texture);
    // Without a texture there is still a sprite, with an empty rectangle.
    EXPECT_EQ(Sprite::FromTexture(nullptr)->rect, Rect());
}

TEST(SpriteAtlasTest, SpritesByNameFromJson) {
    Json json = JsonValue::Parse(R"({
      "name": "UIAtlas",
      "texture": {"name": "UIAtlas", "width": 1024, "height": 512},
      "sprites": [
        {"name": "BtnBG", "rect": [0, 0, 128, 64], "pivot": [0.5, 0], "pixelsPerUnit": 50},
        {"name": "Star", "rect": [128, 0, 64, 64]},
        {"name": "Star", "rect": [192, 0, 32, 32]},
        {"name": "Whole"},
        "not a sprite"
      ]})");
    auto atlas = SpriteAtlas::FromJson(json);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "UIAtlas");
    // The plain string is skipped, while both sprites called Star count.
    EXPECT_EQ(atlas->SpriteCount(), 4u);
    auto btn = atlas->GetSprite("BtnBG");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->texture, atlas->texture);
    EXPECT_EQ(btn->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(btn->pixelsPerUnit, 50);
    EXPECT_EQ(atlas->GetSprite("Star")->rect, Rect(128, 0, 64, 64));  // the first of the name
    // A sprite without a rectangle covers the whole texture.
    EXPECT_EQ(atlas->GetSprite("Whole")->rect, Rect(0, 0, 1024, 512));
    EXPECT_EQ(atlas->GetSprite("star"), nullptr);  // names are exact
    EXPECT_EQ(atlas->GetSprite(""), nullptr);

    auto back = SpriteAtlas::FromJson(atlas->ToJson());
    EXPECT_EQ(back->ToJson()->Dump(), atlas->ToJson()->Dump());
    // JSON that is not an object gives no atlas, and neither does a null pointer.
    EXPECT_EQ(SpriteAtlas::FromJson(JsonValue::Parse("[1]")), nullptr);
    EXPECT_EQ(SpriteAtlas::FromJson(nullptr), nullptr);
}

}  // namespace
