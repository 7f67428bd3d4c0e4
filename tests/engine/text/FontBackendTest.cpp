/*
 * Checks measuring, wrapping, UTF-8 decoding and font loading through Fonts. The tests run on a
 * backend with fixed advances, half the font size for a narrow character and the full size for a
 * wide one, so widths can be worked out by hand. The fixture sets a null backend before and after
 * each test to return to that default, which keeps a test's own backend from reaching the next.
 */
#include "engine/text/FontBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Fonts.h"

using namespace eng;

namespace {

// A TextLine holds byte offsets into the text, so each line is cut out with substr. At size 20 a
// Latin letter takes 10 and a CJK one 20; a width of 0 means no limit.
std::vector<std::string> WrapLines(std::string_view text, float width, float size = 20) {
    std::vector<TextLine> lines;
    Fonts::Wrap(nullptr, text, size, 0, width, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

class FontBackendTest : public ::testing::Test {
protected:
    void SetUp() override { Fonts::SetBackend(nullptr); }
    void TearDown() override { Fonts::SetBackend(nullptr); }
};

TEST_F(FontBackendTest, TheTestFontHasFixedAdvances) {
    EXPECT_FLOAT_EQ(Fonts::Measure(nullptr, "abcd", 20), 40);
    EXPECT_FLOAT_EQ(Fonts::Measure(nullptr, "开始", 20), 40);  // wide characters are twice as wide
    EXPECT_FLOAT_EQ(Fonts::Measure(nullptr, "第1关", 20), 50);
    EXPECT_FLOAT_EQ(Fonts::LineHeight(nullptr, 20), 20);
    // lineHeight is a multiple of the font size: 1.25 x 20 = 25.
    Fonts::Fixed()->lineHeight = 1.25f;
    EXPECT_FLOAT_EQ(Fonts::LineHeight(nullptr, 20), 25);
}

TEST_F(FontBackendTest, WrappingBreaksLinesLikeAReader) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // "hello world" would need 110 of 100, so it breaks at the space. In the punctuation case the
    // comma does not fit after two wide characters and may not start a line, so the character
    // before it moves down too.
    const Case cases[] = {
        {"fits", "hello", 100, {"hello"}},
        {"at a space", "hello world foo", 100, {"hello", "world foo"}},
        {"spaces at the break dropped", "ab   cd", 30, {"ab", "cd"}},
        {"a long word breaks between characters", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"hard breaks", "a\nb\r\nc", 100, {"a", "b", "c"}},
        {"empty lines kept between breaks", "a\n\nb", 100, {"a", "", "b"}},
        {"no limit", "hello world foo", 0, {"hello world foo"}},
        {"CJK breaks anywhere", "开始游戏吧", 50, {"开始", "游戏", "吧"}},
        {"not before closing punctuation", "开始，游戏", 50, {"开", "始，", "游戏"}},
        {"Latin after CJK", "关卡abc", 60, {"关卡", "abc"}},
        {"empty text", "", 100, {}},
        {"trailing line feed", "a\n", 100, {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width), c.lines) << c.what;
}

TEST_F(FontBackendTest, BrokenUtf8NeverReadsPastTheText) {
    const std::string broken = std::string("ab\xE5\xBC", 4);  // a cut-off three-byte character
    std::size_t pos = 2;
    // The broken lead byte gives the replacement character and moves on by one byte, not three, so
    // the next call still starts inside the text.
    EXPECT_EQ(DecodeUtf8(broken, &pos), U'\uFFFD');
    EXPECT_EQ(pos, 3u);
    EXPECT_FLOAT_EQ(Fonts::Measure(nullptr, broken, 20), 40);
    // Each of the two stray bytes counts as one narrow character, and a width of 15 holds one per
    // line.
    EXPECT_EQ(WrapLines(broken, 15).size(), 4u);
}

// A backend that counts its loads, standing in for the player's.
class CountingBackend : public FixedFontBackend {
public:
    int loads = 0;
    std::uint64_t Load(const Font& f) override {
        ++loads;
        return FixedFontBackend::Load(f);
    }
};

TEST_F(FontBackendTest, FontsLoadOnceIntoEachBackend) {
    auto font = Font::Create("Main", {{1, 2, 3}, {4, 5}});  // a Latin face and a CJK face
    auto backend = std::make_unique<CountingBackend>();
    // Ownership moves to Fonts below, so a plain pointer is kept for reading the count.
    CountingBackend* b = backend.get();
    Fonts::SetBackend(std::move(backend));
    EXPECT_EQ(Fonts::Fixed(), b);
    Fonts::Measure(font.get(), "x", 10);
    Fonts::LineHeight(font.get(), 10);
    EXPECT_EQ(b->loads, 1);
    EXPECT_NE(font->handle, 0u);
    auto again = std::make_unique<CountingBackend>();
    CountingBackend* b2 = again.get();
    Fonts::SetBackend(std::move(again));
    Fonts::Measure(font.get(), "x", 10);
    // The font still carries a handle from the first backend, which must not be reused here: the
    // new backend has to load it itself.
    EXPECT_EQ(b2->loads, 1);
}

}  // namespace
