/*
 * Checks the helpers that read single fields from JSON and write values back. A read goes into a
 * variable that already holds a value, and bad or absent input leaves that value standing, which
 * is how defaults survive.
 */
#include "engine/ui/Fields.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(FieldsTest, ColoursByArrayOrText) {
    // Four different channels, so that a half-finished read would show in the comparison.
    const Color start(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        const char* json;
        Color expected;
    };
    // Three elements or six hex digits give an opaque colour. Hex pairs are divided by 255: 80 is
    // 128 / 255 and 40 is 64 / 255.
    const Case cases[] = {
        {R"({"c": [1, 0.5, 0]})", Color(1, 0.5f, 0, 1)},
        {R"({"c": [0, 0, 0, 0]})", Color(0, 0, 0, 0)},
        {R"({"c": "#FF0080"})", Color(1, 0, 128.0f / 255, 1)},
        {R"({"c": "#ff008040"})", Color(1, 0, 128.0f / 255, 64.0f / 255)},
        // Anything malformed leaves the colour as it was.
        {R"({"c": "#FF00"})", start},
        {R"({"c": "FF0080"})", start},
        {R"({"c": "#GG0080"})", start},
        {R"({"c": [1, 1]})", start},
        {R"({"c": [1, 1, 1, 1, 1]})", start},
        {R"({"c": [1, "1", 1]})", start},
        {R"({"c": null})", start},
        {R"({})", start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Color color = start;
        fields::Read(JsonValue::Parse(c.json), "c", &color);
        EXPECT_EQ(color, c.expected);
    }
}

TEST(FieldsTest, NumbersWriteAsTheFloatsRead) {
    // Widened to double, 0.1f would print as 0.10000000149; the writer has to give the short form.
    EXPECT_EQ(fields::Of(Vector2(0.1f, -2.5f))->Dump(), "[0.1,-2.5]");
    EXPECT_EQ(fields::Of(Color(1, 0.3f, 0, 1))->Dump(), "[1,0.3,0,1]");
    float f = 7;
    fields::Read(JsonValue::Parse(R"({"f": 1e999})"), "f", &f);  // not finite once read
    EXPECT_EQ(f, 7);
    int i = 3;
    // A boolean is not taken as the number 1.
    fields::Read(JsonValue::Parse(R"({"i": true})"), "i", &i);
    EXPECT_EQ(i, 3);
}

}  // namespace
