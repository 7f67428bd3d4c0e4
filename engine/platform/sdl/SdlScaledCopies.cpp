/*
 * Caches textures at the size they are drawn. Get and Plain look an entry up with Find, add it
 * with Keep on the first request, and build its texture once it has been asked for on
 * kFramesBeforeCopy different frames; before that, or after a failed build, they return null. The
 * textures belong to this class and last until Drop, Forget or the destructor removes them. The
 * destructor has to run before the renderer is destroyed, since SDL frees a renderer's textures
 * along with it.
 */
#include "engine/platform/sdl/SdlScaledCopies.h"

#include <cstddef>

namespace eng::sdl {

SdlScaledCopies::~SdlScaledCopies() {
    for (Copy& c : copies_)
        if (c.scaled) SDL_DestroyTexture(c.scaled);
}

// A lookup also counts the request, once per frame number however often the picture is drawn in
// that frame. For a picture asked for on frames 10 to 17, Keep starts the count at 1 and frame 17
// brings it to 8, when the copy is made.
SdlScaledCopies::Copy* SdlScaledCopies::Find(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                                             std::uint64_t frame) {
    for (Copy& c : copies_)
        if (c.source == source && c.width == width && c.height == height && c.src.x == src.x &&
            c.src.y == src.y && c.src.w == src.w && c.src.h == src.h) {
            if (c.lastUsed != frame) ++c.frames;
            c.lastUsed = frame;
            return &c;
        }
    return nullptr;
}

SdlScaledCopies::Copy& SdlScaledCopies::Keep(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                                             std::uint64_t frame) {
    Copy c;
    c.source = source;
    c.src = src;
    c.width = width;
    c.height = height;
    c.lastUsed = frame;
    // May move the entries in memory, so a pointer from Find or a reference from Keep holds only
    // until the next Keep.
    copies_.push_back(c);
    return copies_.back();
}

SDL_Texture* SdlScaledCopies::Plain(SDL_Color colour, int width, int height, std::uint64_t frame) {
    // The height of -1 keeps a colour's key apart from a real source rectangle. The colour's alpha
    // takes no part in it.
    const SDL_Rect key{colour.r, colour.g, colour.b, -1};
    Copy* c = Find(nullptr, key, width, height, frame);
    if (!c) c = &Keep(nullptr, key, width, height, frame);
    if (!c->made && c->frames >= kFramesBeforeCopy) {
        c->made = true;  // a copy that could not be made is not tried again
        c->scaled = MakePlain(colour, width, height);
    }
    return c->scaled;
}

SDL_Texture* SdlScaledCopies::MakePlain(SDL_Color colour, int width, int height) {
    if (width <= 0 || height <= 0 || long(width) * long(height) > kMostPixels) return nullptr;
    SDL_Texture* plain =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!plain) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(plain, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(plain);
        return nullptr;
    }
    const Uint32 value = (Uint32(colour.r) << 16) | (Uint32(colour.g) << 8) | Uint32(colour.b);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may make them longer than width * 4.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
        for (int x = 0; x < width; ++x) row[x] = value;
    }
    SDL_UnlockTexture(plain);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(plain, SDL_ScaleModeNearest);
    return plain;
}

SDL_Texture* SdlScaledCopies::Get(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                                  std::uint64_t frame) {
    Copy* c = Find(source, src, width, height, frame);
    if (!c) c = &Keep(source, src, width, height, frame);
    if (!c->made && c->frames >= kFramesBeforeCopy) {
        c->made = true;  // a copy that could not be made is not tried again
        c->scaled = Make(source, src, width, height);
    }
    return c->scaled;
}

SDL_Texture* SdlScaledCopies::Make(SDL_Texture* source, const SDL_Rect& src, int width, int height) {
    if (width <= 0 || height <= 0 || long(width) * long(height) > kMostPixels) return nullptr;
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    // The target and the source's blend mode and modulations are noted here, because both are
    // changed below and have to be put back for later drawing.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0;
    if (ok) {
        // The source's pixels as they are, alpha included: the copy is
        // blended and tinted when it is drawn.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        // A tint left on would be baked into the copy and then applied again when the copy is
        // drawn.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        ok = SDL_RenderCopy(renderer_, source, &src, nullptr) == 0;
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
    }
    // Every pixel opaque: kept without an alpha channel, which the
    // software renderer blends at an alpha modulation far faster.
    std::vector<Uint32> pixels(std::size_t(width) * std::size_t(height));
    // Has to happen while the copy is still the render target. A failed read counts as not opaque,
    // which keeps the ARGB copy.
    bool opaque = ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                             width * 4) == 0;
    for (std::size_t i = 0; opaque && i < pixels.size(); ++i) opaque = (pixels[i] >> 24) == 0xff;
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    if (opaque) {
        // RGB888 also uses 32 bits a pixel with the colours in the same places, so the pixels read
        // back are uploaded unchanged. If this texture cannot be made or filled, the ARGB one
        // stays in use.
        if (SDL_Texture* plain = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                                   width, height)) {
            if (SDL_UpdateTexture(plain, nullptr, pixels.data(), width * 4) == 0) {
                SDL_DestroyTexture(scaled);
                scaled = plain;
            } else {
                SDL_DestroyTexture(plain);
            }
        }
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeNearest);
    return scaled;
}

// Entries are matched by address: one left behind could be taken for a later texture that SDL
// allocates at the same place.
void SdlScaledCopies::Drop(SDL_Texture* source) {
    for (std::size_t i = 0; i < copies_.size();) {
        if (copies_[i].source == source) {
            if (copies_[i].scaled) SDL_DestroyTexture(copies_[i].scaled);
            // The last entry fills the gap and i stays put, so that the moved entry is checked as
            // well. The order of the entries is not kept.
            copies_[i] = copies_.back();
            copies_.pop_back();
        } else {
            ++i;
        }
    }
}

void SdlScaledCopies::Forget(std::uint64_t frame, std::uint64_t keepFrames) {
    for (std::size_t i = 0; i < copies_.size();) {
        // With keepFrames at 60, an entry last used on frame 100 stays at frame 159 and goes at
        // 160. The subtraction is unsigned, so a frame number below lastUsed wraps round to a very
        // large age.
        if (frame - copies_[i].lastUsed >= keepFrames) {
            if (copies_[i].scaled) SDL_DestroyTexture(copies_[i].scaled);
            copies_[i] = copies_.back();
            copies_.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace eng::sdl
