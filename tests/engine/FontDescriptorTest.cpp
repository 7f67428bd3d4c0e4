#include <gtest/gtest.h>

#include <string>

#include "engine/text/FontDescriptor.h"

namespace {

TEST(FontDescriptorTest, ReadsTheWeightAndTheFamilies) {
    struct Case {
        const char* text;
        int weight;
        const char* families;
    };
    const Case cases[] = {
        {"css:700 \"DejaVu Sans\", sans-serif", 700, "\"DejaVu Sans\", sans-serif"},
        {"css:400 serif\n", 400, "serif"},
        {"css:100 a\r\n", 100, "a"},
    };
    for (const Case& c : cases) {
        int weight = 0;
        std::string families;
        ASSERT_TRUE(eng::ParseFontDescriptor(c.text, &weight, &families)) << c.text;
        EXPECT_EQ(weight, c.weight);
        EXPECT_EQ(families, c.families);
    }
}

TEST(FontDescriptorTest, RefusesWhatIsNoDescriptor) {
    const char* texts[] = {
        "",                        // empty
        "\x00\x01\x00\x00",        // the start of a TrueType file
        "css:",                    // nothing after the mark
        "css:700",                 // no families
        "css:bold serif",          // the weight as a word
        "css:50 serif",            // out of range
        "css:1000 serif",          // out of range
        "css:700 a; color: red",   // would end the CSS value
        "css:700 a}{",             // likewise
        "css:700 a\nb",            // a line break inside
        "CSS:700 serif",           // the mark is lower case
    };
    for (const char* text : texts) {
        int weight = 1;
        std::string families = "kept";
        EXPECT_FALSE(eng::ParseFontDescriptor(text, &weight, &families)) << text;
        EXPECT_EQ(weight, 1);
        EXPECT_EQ(families, "kept");
    }
}

}  // namespace
