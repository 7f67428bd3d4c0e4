#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/io/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Fields.h"

namespace eng {
namespace {

constexpr const char* kAnchorNames[] = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight",
};
constexpr const char* kStyleNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};

}  // namespace

const char* TextAnchorName(TextAnchor a) {
    const int i = int(a);
    return i >= 0 && i < 9 ? kAnchorNames[i] : kAnchorNames[0];
}

bool ParseTextAnchor(std::string_view name, TextAnchor* out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            *out = TextAnchor(i);
            return true;
        }
    return false;
}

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
    float width = 0.0f, rectWidth = 0.0f, rectHeight = 0.0f;
    if (const auto* rt = GetComponent<RectTransform>()) {
        rectWidth = std::max(rt->rect().width, 0.0f);
        rectHeight = std::max(rt->rect().height, 0.0f);
    }
    if (wrap) width = rectWidth;
    if (!bestFit) rectWidth = rectHeight = 0.0f;
    Layout& l = layout_;
    if (l.valid && l.font == f && l.fontHandle == handle && l.backend == backend && l.fontSize == fontSize &&
        l.style == int(fontStyle) && l.width == width && l.wrap == wrap && l.text == text && l.fitWidth == rectWidth &&
        l.fitHeight == rectHeight && l.minSize == minFontSize)
        return l.lines;
    l.text = text;
    l.font = f;
    l.fontHandle = handle;
    l.backend = backend;
    l.fontSize = fontSize;
    l.style = int(fontStyle);
    l.width = width;
    l.wrap = wrap;
    l.fitWidth = rectWidth;
    l.fitHeight = rectHeight;
    l.minSize = minFontSize;
    l.valid = true;
    // Without wrapping lines break only at "\n" (a width of 0 is no limit).
    // A wrapped text in a rectangle of no width gets one character per line
    // from the wrap; a width of 0 means no rectangle: no limit.
    auto layOut = [&](int size) {
        l.lines.clear();
        Fonts::Wrap(f, text, float(size), int(fontStyle), wrap ? (width > 0 ? width : -1.0f) : -1.0f, l.lines);
        float widest = 0.0f;
        for (const auto& line : l.lines) widest = std::max(widest, line.width);
        const float tall = float(l.lines.size()) * Fonts::LineHeight(f, float(size), int(fontStyle)) * lineSpacing;
        // How much the text must shrink to fit (1 or more: it fits).
        float room = 1.0f;
        if (rectWidth > 0 && widest > rectWidth) room = std::min(room, rectWidth / widest);
        if (rectHeight > 0 && tall > rectHeight) room = std::min(room, rectHeight / tall);
        return room;
    };
    int size = fontSize;
    float room = layOut(size);
    const int least = std::max(1, std::min(minFontSize, fontSize));
    // Best fit: the largest size from fontSize down to minFontSize that
    // fits; a first guess in proportion, then one step at a time.
    for (int tries = 0; room < 1.0f && size > least && tries < 64; ++tries) {
        int next = tries == 0 ? int(float(size) * room) : size - 1;
        size = std::clamp(next, least, size - 1);
        room = layOut(size);
    }
    l.drawnSize = size;
    return l.lines;
}

int Text::DrawnFontSize() const {
    Lines();
    return layout_.drawnSize;
}

int Text::LineCount() const { return int(Lines().size()); }

float Text::LineHeight() const {
    return Fonts::LineHeight(ResolvedFont(), float(DrawnFontSize()), int(fontStyle)) * lineSpacing;
}

float Text::PreferredHeight() const { return float(LineCount()) * LineHeight(); }

float Text::PreferredWidth() const {
    float w = 0.0f;
    for (const auto& line : Lines()) w = std::max(w, line.width);
    return w;
}

void Text::Deserialize(const Json& f) {
    Graphic::Deserialize(f);
    fields::Read(f, "text", &text);
    fields::Read(f, "font", &font);
    fields::Read(f, "fontSize", &fontSize);
    fields::ReadEnum(f, "fontStyle", kStyleNames, &fontStyle);
    fields::ReadEnum(f, "alignment", kAnchorNames, &alignment);
    fields::Read(f, "lineSpacing", &lineSpacing);
    fields::Read(f, "wrap", &wrap);
    fields::Read(f, "bestFit", &bestFit);
    fields::Read(f, "minFontSize", &minFontSize);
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
    o->Set("bestFit", JsonValue::Bool(bestFit));
    o->Set("minFontSize", JsonValue::Int(minFontSize));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Text, Text)
