#pragma once
// A text label: the string, its font by name, size, style, alignment inside
// the node's rectangle, line spacing and wrapping. Sizes are in canvas units.
//
// Template fields (besides Graphic's): "text", "font", "fontSize",
// "fontStyle" ("Normal", "Bold", "Italic", "BoldAndItalic"), "alignment"
// (one of the TextAnchor names, "UpperLeft" ... "LowerRight"),
// "lineSpacing", "wrap", "bestFit", "minFontSize".
//
// With `bestFit` the text is drawn at the largest size from fontSize down
// to minFontSize at which its lines fit the node's rectangle, in width and
// height (a seven-digit number in a box made for four); DrawnFontSize()
// is that size, fontSize otherwise.
//
// Layout measures through the font service (engine/text/Fonts.h): the font
// named by `font` is resolved through eng::Assets (none: the backend's
// default font); lines break at "\n" and, with `wrap`, at the rectangle's
// width. Lines() is cached and laid out again only when the text, font,
// size, style or width change. A line is LineHeight() high: the backend's
// line height × lineSpacing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontBackend.h"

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
    Text() { drawKind_ = DrawKind::Text; }

    std::string font = "Default";
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;

    std::string text;
    FontPtr fontAsset;  // the resolved font, none for the backend's default

    // The laid-out lines (wrapped to the rectangle's width when `wrap` is
    // set and the node has a RectTransform).
    const std::vector<TextLine>& Lines() const;
    // Number of laid-out lines ("" has none).
    int LineCount() const;
    // The size the lines are laid out and drawn at (see bestFit).
    int DrawnFontSize() const;
    // One line's height: the font's line height × lineSpacing.
    float LineHeight() const;
    // The height the laid-out lines need: LineCount() × LineHeight().
    float PreferredHeight() const;
    // The widest laid-out line.
    float PreferredWidth() const;
    // The font, looked up by name when not resolved yet.
    const Font* ResolvedFont() const;

    void Awake() override;

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    struct Layout {
        std::vector<TextLine> lines;
        std::string text;
        const Font* font = nullptr;
        std::uint64_t fontHandle = 0;
        const void* backend = nullptr;
        int fontSize = -1;
        int style = -1;
        float width = -1.0f;
        float fitWidth = -1.0f, fitHeight = -1.0f;
        int minSize = -1;
        int drawnSize = 0;
        bool wrap = false;
        bool valid = false;
    };
    mutable Layout layout_;
    mutable std::uint64_t triedGeneration_ = 0;
};

}  // namespace eng
