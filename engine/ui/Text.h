#pragma once
// A text label: the string, its font by name, size, style, alignment inside
// the node's rectangle, line spacing and wrapping. Sizes are in canvas units.
//
// Template fields (besides Graphic's): "text", "font", "fontSize",
// "fontStyle" ("Normal", "Bold", "Italic", "BoldAndItalic"), "alignment"
// (one of the TextAnchor names, "UpperLeft" ... "LowerRight"),
// "lineSpacing", "wrap".
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

const char* TextAnchorName(TextAnchor a);
// False when the name is none of the anchors.
bool ParseTextAnchor(std::string_view name, TextAnchor* out);

class Text : public Graphic {
public:
    std::string font = "Default";
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;

    std::string text;

    // Number of lines the text holds before wrapping ("" has none).
    int LineCount() const;
    // The height the unwrapped lines need: lines × fontSize × lineSpacing.
    float PreferredHeight() const;

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

}  // namespace eng
