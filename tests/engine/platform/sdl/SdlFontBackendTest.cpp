// The SDL2_ttf font backend: measuring Latin and Chinese text with the
// system font, fonts loaded from file bytes, and what happens without any.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/text/Font.h"

using eng::sdl::SdlFontBackend;

namespace {

// Create returns a backend even when no font could be opened, so a non-null pointer says nothing
// about the font. The second check stops the test early, with the name of the package to install,
// where the fixed-width fallback would otherwise give puzzling numbers.
class SdlFontBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = SdlFontBackend::Create(SdlFontBackend::DefaultFontFiles());
        ASSERT_NE(fonts, nullptr);
        ASSERT_TRUE(fonts->HasDefaultFont()) << "the default font (fonts-wqy-microhei) is not installed";
    }
    std::unique_ptr<SdlFontBackend> fonts;
};

}  // namespace

TEST_F(SdlFontBackendTest, WidthsGrowWithTheTextAndLinearlyWithTheSize) {
    const char* texts[] = {"Start",
                           "Level 12",
                           "WWW",
                           "iii",
                           "\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F",
                           "Gold 1000 \xE9\x87\x91\xE5\xB8\x81"};
    for (const char* t : texts) {
        float w28 = fonts->Measure(0, t, 28, 0);
        float w56 = fonts->Measure(0, t, 56, 0);
        EXPECT_GT(w28, 0) << t;
        // The tolerance is far below a pixel, so the widths must scale exactly. A measure added up
        // from glyph widths rounded to whole pixels at each size would not pass.
        EXPECT_NEAR(w56, 2 * w28, 1e-3) << t;
        std::string longer = std::string(t) + t;
        // 1.9 and not 2 leaves room for a small change in spacing where the two copies meet.
        EXPECT_GT(fonts->Measure(0, longer, 28, 0), w28 * 1.9f) << t;
    }
    EXPECT_GT(fonts->Measure(0, "WWW", 28, 0), fonts->Measure(0, "iii", 28, 0));
    EXPECT_FLOAT_EQ(fonts->Measure(0, "", 28, 0), 0);
    EXPECT_FLOAT_EQ(fonts->Measure(0, "abc", 0, 0), 0);
    EXPECT_FLOAT_EQ(fonts->Measure(0, "abc", -4, 0), 0);
    // NaN is false in every comparison, so a plain test for "size <= 0" would let it through. It
    // must give 0 like the other sizes that cannot be drawn.
    EXPECT_FLOAT_EQ(fonts->Measure(0, "abc", NAN, 0), 0);
    // Line breaks have no width.
    EXPECT_FLOAT_EQ(fonts->Measure(0, "ab\r\n", 28, 0), fonts->Measure(0, "ab", 28, 0));
    // A CJK character is about one em wide, a Latin letter narrower.
    EXPECT_NEAR(fonts->Measure(0, "\xE5\xBC\x80", 100, 0), 100, 10);
    EXPECT_LT(fonts->Measure(0, "a", 100, 0), 70);
    float line = fonts->LineHeight(0, 28, 0);
    EXPECT_GT(line, 28);
    EXPECT_LT(line, 40);
    EXPECT_NEAR(fonts->LineHeight(0, 56, 0), 2 * line, 1e-3);
}

TEST_F(SdlFontBackendTest, TheDrawnLineIsAsWideAsTheMeasure) {
    struct Case {
        const char* text;
        int px;
    } cases[] = {{"Start", 28},
                 {"Level 12", 40},
                 {"Hello, world", 17},
                 {"\xE5\xBC\x80\xE5\xA7\x8B", 36},
                 {"Gold: 1000 \xE9\x87\x91", 24},
                 {"Bold", 30}};
    for (const auto& c : cases) {
        int advance = 0;
        SDL_Surface* s = fonts->RenderLine(0, c.text, c.px, 0, &advance);
        ASSERT_NE(s, nullptr) << c.text;
        float measured = fonts->Measure(0, c.text, float(c.px), 0);
        EXPECT_NEAR(float(advance), measured, 1.5f + 0.02f * measured) << c.text << " at " << c.px;
        EXPECT_NEAR(float(s->h), fonts->LineHeight(0, float(c.px), 0), 2.0f) << c.text;
        // RenderLine hands the surface over to the caller, who must free it.
        SDL_FreeSurface(s);
    }
    // Starts at 7 so that the 0 below proves RenderLine writes the advance even when there is
    // nothing to draw and it returns null.
    int advance = 7;
    EXPECT_EQ(fonts->RenderLine(0, "", 28, 0, &advance), nullptr);
    EXPECT_EQ(advance, 0);
    EXPECT_EQ(fonts->RenderLine(0, "x", 0, 0, &advance), nullptr);
}

TEST_F(SdlFontBackendTest, BoldIsWiderAndWrappingFollowsTheMeasure) {
    // The last argument is the style: 1 is bold, 0 is regular.
    EXPECT_GT(fonts->Measure(0, "Vandrel", 40, 1), fonts->Measure(0, "Vandrel", 40, 0));
    std::vector<eng::TextLine> lines;
    const std::string text = "one two three four five six seven";
    // The extra pixel makes sure the three words fit in spite of rounding, but is far too little
    // for the fourth.
    float width = fonts->Measure(0, "one two three", 30, 0) + 1.0f;
    fonts->Wrap(0, text, 30, 0, width, lines);
    ASSERT_GE(lines.size(), 2u);
    // A line is a range of byte offsets into the text, with end not included. The space at which
    // the line broke is not part of it.
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "one two three");
    for (const auto& l : lines) EXPECT_LE(l.width, width);
    // Chinese wraps between characters.
    lines.clear();
    const std::string cjk = "\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F";  // 开始游戏
    fonts->Wrap(0, cjk, 30, 0, fonts->Measure(0, "\xE5\xBC\x80\xE5\xA7\x8B", 30, 0) + 1.0f, lines);
    // The width holds two characters, so four make two lines. Each character is three bytes in
    // UTF-8, so the second line starts at byte 6; a break inside a character would spoil the
    // comparison below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(cjk.substr(lines[1].begin, lines[1].end - lines[1].begin), "\xE6\xB8\xB8\xE6\x88\x8F");
}

TEST_F(SdlFontBackendTest, FontsLoadFromFileBytesAndBadBytesFallBackToTheDefault) {
    auto bytes = eng::Files::Read(SdlFontBackend::DefaultFontFiles()[0]);
    // The first path may be missing on this machine, in which case the second is tried, so the
    // list needs at least two entries.
    if (!bytes) bytes = eng::Files::Read(SdlFontBackend::DefaultFontFiles()[1]);
    ASSERT_TRUE(bytes);
    auto font = eng::Font::Create("Default", {std::vector<std::uint8_t>(bytes->begin(), bytes->end())});
    std::uint64_t h = fonts->Load(*font);
    // 0 is both the result of a failed Load and the handle of the default font. Text in a font
    // that did not load is therefore measured with the default one.
    EXPECT_NE(h, 0u);
    EXPECT_NEAR(fonts->Measure(h, "Start", 28, 0), fonts->Measure(0, "Start", 28, 0), 0.5f);

    eng::LogCapture log;
    auto junk = eng::Font::Create("Junk", {std::vector<std::uint8_t>{1, 2, 3, 4}});
    EXPECT_EQ(fonts->Load(*junk), 0u);
    EXPECT_TRUE(log.Contains("Junk"));
    // An unknown or unloaded handle measures as the default font.
    fonts->Unload(h);
    EXPECT_FLOAT_EQ(fonts->Measure(h, "Start", 28, 0), fonts->Measure(0, "Start", 28, 0));
    EXPECT_FLOAT_EQ(fonts->Measure(12345, "Start", 28, 0), fonts->Measure(0, "Start", 28, 0));
}

TEST(SdlFontBackendNoFontTest, WithoutAnyFontTextIsMeasuredFixedAndNotDrawn) {
    eng::LogCapture log;
    // With no usable file the backend is still created, so callers need no null check for a
    // missing font. They get fixed measures and no drawn text.
    auto fonts = SdlFontBackend::Create({"/nonexistent/font.ttf"});
    ASSERT_NE(fonts, nullptr);
    EXPECT_FALSE(fonts->HasDefaultFont());
    EXPECT_TRUE(log.Contains("no default font"));
    // Four characters at half of 20 each make 40. The line height is the size itself.
    EXPECT_FLOAT_EQ(fonts->Measure(0, "abcd", 20, 0), 40.0f);  // the fixed backend's half-em advance
    EXPECT_FLOAT_EQ(fonts->LineHeight(0, 20, 0), 20.0f);
    int advance = 0;
    EXPECT_EQ(fonts->RenderLine(0, "abcd", 20, 0, &advance), nullptr);
}
