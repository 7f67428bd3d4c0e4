/*
 * Lays a string out into lines through the font service and derives the label's measurements from
 * them. Lines() resolves the font, works out the wrap width and reuses its cached layout while the
 * inputs match; LineCount, PreferredHeight and PreferredWidth go through it, so asking for a
 * measurement can trigger a new layout. Fields may be changed directly, because the cache compares
 * their values instead of waiting to be told.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/io/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Fields.h"

namespace eng {
namespace {

// Same order as TextAnchor: names are found by the enum's value and parsed back by index.
constexpr const char* kAnchorNames[] = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight",
};
constexpr const char* kStyleNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};

}  // namespace

const char* TextAnchorName(TextAnchor a) {
    const int i = int(a);
    // A value outside the enum falls back to "UpperLeft".
    return i >= 0 && i < 9 ? kAnchorNames[i] : kAnchorNames[0];
}

// The match is exact, including case, and *out stays untouched on failure.
bool ParseTextAnchor(std::string_view name, TextAnchor* out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            *out = TextAnchor(i);
            return true;
        }
    return false;
}

// Const so that measuring can call it; the cast is needed because fontAsset, unlike
// triedGeneration_, is not mutable. The caller does not own the returned pointer.
const Font* Text::ResolvedFont() const {
    return Assets::Resolve(const_cast<Text*>(this)->fontAsset, font, triedGeneration_).get();
}

void Text::Awake() {
    Graphic::Awake();
    ResolvedFont();
}

const std::vector<TextLine>& Text::Lines() const {
    const Font* f = ResolvedFont();
    const std::uint64_t handle = Fonts::Handle(f);
    const void* backend = &Fonts::Backend();
    float width = 0.0f;
    // Without wrapping the width stays 0, so resizing the rectangle does not force a new layout.
    if (wrap)
        if (const auto* rt = GetComponent<RectTransform>()) width = std::max(rt->rect().width, 0.0f);
    Layout& l = layout_;
    // The handle and backend are part of the key, so a change in either gives a new layout even if
    // the font pointer is the same. The returned reference is to the cache itself, and a later
    // layout overwrites its contents.
    if (l.valid && l.font == f && l.fontHandle == handle && l.backend == backend && l.fontSize == fontSize &&
        l.style == int(fontStyle) && l.width == width && l.wrap == wrap && l.text == text)
        return l.lines;
    l.lines.clear();
    l.text = text;
    l.font = f;
    l.fontHandle = handle;
    l.backend = backend;
    l.fontSize = fontSize;
    l.style = int(fontStyle);
    l.width = width;
    l.wrap = wrap;
    l.valid = true;
    // Without wrapping lines break only at "\n" (a width of 0 is no limit).
    Fonts::Wrap(f, text, float(fontSize), int(fontStyle), wrap ? (width > 0 ? width : -1.0f) : -1.0f, l.lines);
    // A wrapped text in a rectangle of no width gets one character per line
    // from the wrap; a width of 0 means no rectangle: no limit.
    return l.lines;
}

int Text::LineCount() const { return int(Lines().size()); }

float Text::LineHeight() const {
    return Fonts::LineHeight(ResolvedFont(), float(fontSize), int(fontStyle)) * lineSpacing;
}

// With a backend line height of 30, lineSpacing 1.2 and three lines, this is 3 × 36 = 108.
// ScrollRect sizes text content with it.
float Text::PreferredHeight() const { return float(LineCount()) * LineHeight(); }

float Text::PreferredWidth() const {
    float w = 0.0f;
    for (const auto& line : Lines()) w = std::max(w, line.width);
    return w;
}

// No cache reset is needed here, as the next Lines() call notices changed values.
void Text::Deserialize(const Json& f) {
    Graphic::Deserialize(f);
    fields::Read(f, "text", &text);
    fields::Read(f, "font", &font);
    fields::Read(f, "fontSize", &fontSize);
    fields::ReadEnum(f, "fontStyle", kStyleNames, &fontStyle);
    fields::ReadEnum(f, "alignment", kAnchorNames, &alignment);
    fields::Read(f, "lineSpacing", &lineSpacing);
    fields::Read(f, "wrap", &wrap);
}

Json Text::Serialize() const {
    Json o = Graphic::Serialize();
    o->Set("text", JsonValue::String(text));
    o->Set("font", JsonValue::String(font));
    o->Set("fontSize", JsonValue::Int(fontSize));
    o->Set("fontStyle", JsonValue::String(kStyleNames[int(fontStyle)]));
    o->Set("alignment", JsonValue::String(TextAnchorName(alignment)));
    o->Set("lineSpacing", fields::Number(lineSpacing));
    o->Set("wrap", JsonValue::Bool(wrap));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Text, Text)
