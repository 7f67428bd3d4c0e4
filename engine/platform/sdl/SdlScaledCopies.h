#pragma once
// Stretched copies made once: a texture drawn larger or smaller than its
// pixels (a full-screen background from a small gradient, a panel's
// centre, a text line stretched to its measured width) is scaled into a
// texture of the size it is drawn at, once, and copied pixel for pixel
// from then on. SDL's software renderer otherwise filters every pixel of
// the stretch again each frame and allocates temporary surfaces for it.
//
// A copy is made once a picture has been drawn on kFramesBeforeCopy
// frames (start-up, a few frames each showing something new, never pays
// for one), kept while it is drawn and dropped after `keepFrames` frames
// without use, or at once when its source goes (Drop).
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng::sdl {

class SdlScaledCopies {
public:
    // Copies larger than this many pixels are not made (drawn stretched).
    static constexpr long kMostPixels = 4096L * 4096L;
    static constexpr int kFramesBeforeCopy = 8;

    explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    // The source's `src` rectangle scaled to width × height; none until it
    // has been asked for on kFramesBeforeCopy frames, or when it cannot be
    // made (the caller stretches as before).
    SDL_Texture* Get(SDL_Texture* source, const SDL_Rect& src, int width, int height, std::uint64_t frame);
    // An opaque width × height texture of one colour, with no alpha of its
    // own: drawn with an alpha modulation it is a veil, which the software
    // renderer blends several times faster than a filled rectangle.
    SDL_Texture* Plain(SDL_Color colour, int width, int height, std::uint64_t frame);
    // Forgets every copy of a source about to be destroyed.
    void Drop(SDL_Texture* source);
    // Drops the copies unused for `keepFrames` frames.
    void Forget(std::uint64_t frame, std::uint64_t keepFrames);
    std::size_t Size() const { return copies_.size(); }

private:
    struct Copy {
        SDL_Texture* source = nullptr;  // none for a plain colour (src holds it)
        SDL_Rect src{0, 0, 0, 0};
        int width = 0;
        int height = 0;
        SDL_Texture* scaled = nullptr;
        std::uint64_t lastUsed = 0;
        int frames = 1;      // on which it was asked for
        bool made = false;   // tried (scaled may still be none)
    };
    SDL_Texture* Make(SDL_Texture* source, const SDL_Rect& src, int width, int height);
    Copy& Keep(SDL_Texture* source, const SDL_Rect& src, int width, int height, std::uint64_t frame);
    SDL_Texture* MakePlain(SDL_Color colour, int width, int height);
    Copy* Find(SDL_Texture* source, const SDL_Rect& src, int width, int height, std::uint64_t frame);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;  // few: a linear search is quickest
};

}  // namespace eng::sdl
