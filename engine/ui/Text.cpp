#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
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

int Text::LineCount() const {
    if (text.empty()) return 0;
    return 1 + int(std::count(text.begin(), text.end(), '\n'));
}

float Text::PreferredHeight() const { return float(LineCount()) * float(fontSize) * lineSpacing; }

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
