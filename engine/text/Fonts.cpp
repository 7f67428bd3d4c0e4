/*
 * Holds the program's one font backend and sends all measuring through it. A call first turns the
 * font into a handle, loading it if its handle came from another backend, then passes that handle
 * on. The backend's number grows with each replacement, which is how old handles are told from
 * current ones.
 */
#include "engine/text/Fonts.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

struct State {
    std::unique_ptr<FontBackend> backend = std::make_unique<FixedFontBackend>();
    std::uint64_t backendId = 1;
};

State& S() { return internal::Slot<State>(); }

}  // namespace

FontBackend& Fonts::Backend() { return *S().backend; }

void Fonts::SetBackend(std::unique_ptr<FontBackend> backend) {
    State& s = S();
    s.backend = backend ? std::move(backend) : std::make_unique<FixedFontBackend>();
    ++s.backendId;
}

FixedFontBackend* Fonts::Fixed() { return dynamic_cast<FixedFontBackend*>(S().backend.get()); }

std::uint64_t Fonts::Handle(const Font* font) {
    if (!font) return 0;
    State& s = S();
    auto* f = const_cast<Font*>(font);
    if (f->backendId != s.backendId) {
        // backendId is updated whatever Load returns, so a load that gave 0 is not tried again
        // until the backend is replaced.
        f->handle = s.backend->Load(*f);
        f->backendId = s.backendId;
    }
    return f->handle;
}

float Fonts::Measure(const Font* font, std::string_view text, float size, int style) {
    const std::uint64_t h = Handle(font);
    return Backend().Measure(h, text, size, style);
}

float Fonts::LineHeight(const Font* font, float size, int style) {
    const std::uint64_t h = Handle(font);
    return Backend().LineHeight(h, size, style);
}

void Fonts::Wrap(const Font* font, std::string_view text, float size, int style, float width,
                 std::vector<TextLine>& out) {
    const std::uint64_t h = Handle(font);
    Backend().Wrap(h, text, size, style, width, out);
}

}  // namespace eng
