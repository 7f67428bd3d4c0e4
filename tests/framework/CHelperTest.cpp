// CHelper's parsing, text building, lookups and number helpers.
#include "framework/CHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Json;
using eng::JsonValue;
using eng::Vector2;
using eng::Vector3;
using Points = std::vector<Vector2>;

// Compares two lists of points by size and then coordinate by coordinate, and is shared by the
// tests of CHelper's list parsing and grid turning below. Most tests in this group are tables: a
// text or value goes in, and the result is compared with a written expectation. They need no scene
// and no services, since the helpers work on their arguments. The exception is the text builder,
// whose buffer is shared between calls.
void ExpectPoints(const Points& got, const Points& want, const std::string& what) {
    // A size mismatch leaves this function at once, so the loop cannot read past the end of the
    // shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << what << " [" << i << "]";
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << what << " [" << i << "]";
    }
}

TEST(CHelperTest, GetVecFromStr) {
    struct Case {
        const char* text;
        Vector3 want;
    };
    // Three parts fill x, y and z, while two parts fill x and z and leave y at 0. Any other number
    // of parts gives the zero vector. A part that is no finite float becomes 0 by itself without
    // spoiling its neighbours: "1.2.3,4" gives (0, 0, 4), and 1e39 is too large for a float.
    const Case cases[] = {
        {"0.5,10,-5", {0.5f, 10, -5}},
        {"(1,2)", {1, 0, 2}},
        {"(1,2,3)", {1, 2, 3}},
        {"\"(4, 5, 6)\"", {4, 5, 6}},
        {"1,2,3,4", {0, 0, 0}},
        {"7", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"a,2,b", {0, 2, 0}},
        {"1,,3", {1, 0, 3}},
        {" 1.5 , -2 ,+3", {1.5f, -2, 3}},
        {"1e2,0,0", {100, 0, 0}},
        {"1.2.3,4", {0, 0, 4}},
        {"inf,nan,1", {0, 0, 1}},
        {"1e39,-infinity", {0, 0, 0}},
        {"+-5,-+5,--5", {0, 0, 0}},  // a sign after a sign is no number
        {"+5,-5,++5", {5, -5, 0}},
    };
    for (const auto& c : cases) {
        Vector3 v = CHelper::GetVecFromStr(c.text);
        EXPECT_FLOAT_EQ(v.x, c.want.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.want.y) << c.text;
        EXPECT_FLOAT_EQ(v.z, c.want.z) << c.text;
    }
}

TEST(CHelperTest, GetVec2FromStr) {
    struct Case {
        const char* text;
        Vector2 want;
    };
    // Here exactly two parts are needed; three parts give zero instead of dropping one.
    const Case cases[] = {
        {"(1.5,2)", {1.5f, 2}}, {"3,4", {3, 4}}, {"1,2,3", {0, 0}}, {"9", {0, 0}}, {"", {0, 0}}, {"x,4", {0, 4}},
    };
    for (const auto& c : cases) ExpectPoints({CHelper::GetVec2FromStr(c.text)}, {c.want}, c.text);
}

TEST(CHelperTest, ListsOfPoints) {
    // The flat points are taken from x and z of the parsed vectors, so (1,2,3) becomes {1, 3} and
    // its middle number is lost.
    ExpectPoints(CHelper::GetVecListFromStr("(1,2,3);(4,5)"), {{1, 3}, {4, 5}}, "vec list");
    ExpectPoints(CHelper::GetVecListFromStr("1,2;"), {{1, 2}, {0, 0}}, "vec list keeps empty parts");
    // Unlike the vector list above, this parser drops empty parts, so the trailing semicolons add
    // no points.
    ExpectPoints(CHelper::StrToArray("(1,2);(3,4);;"), {{1, 2}, {3, 4}}, "pairs");
    ExpectPoints(CHelper::StrToArray(""), {}, "no pairs");
    ExpectPoints(CHelper::StrToArray("\"5\""), {{5, 0}}, "a lone number");
    ExpectPoints(CHelper::StrToArrayOpposite("1,2;3,4;"), {{2, 1}, {4, 3}}, "opposite pairs");
    // The brackets stay in the text here, so "(1" and "2)" are no numbers and both coordinates
    // read as 0.
    ExpectPoints(CHelper::StrToArrayOpposite("(1,2)"), {{0, 0}}, "opposite removes nothing");
}

TEST(CHelperTest, FlipAndRotateUseTheLargestWholeCoordinate) {
    // Each y becomes max - y - 1, with max the largest y cut to a whole number and never below 0.
    // Here max is 2, so 1.5 gives 2 - 1.5 - 1 = -0.5.
    ExpectPoints(CHelper::FlipArray({{0, 0}, {1, 2}, {2, 1.5f}}), {{0, 1}, {1, -1}, {2, -0.5f}}, "flip");
    ExpectPoints(CHelper::FlipArray({{3, -1}, {4, -2}}), {{3, 0}, {4, 1}}, "flip, no y above 0");
    // Each point becomes (max - y, x), with max taken from the x values. Here max is 2, so {1, 3}
    // turns into {2 - 3, 1} = {-1, 1}.
    ExpectPoints(CHelper::RotateArray({{0, 0}, {2, 1}, {1, 3}}), {{2, 0}, {1, 2}, {-1, 1}}, "rotate");
    ExpectPoints(CHelper::FlipArray({}), {}, "empty");
    // A coordinate beyond the integers is taken as the largest integer.
    constexpr float kMaxInt = 2147483647.0f;
    // A float cannot hold 2147483647 and rounds it to 2147483648, so small subtractions such as
    // the 2 vanish in rounding on both sides of the comparison.
    ExpectPoints(CHelper::FlipArray({{0, 3e9f}, {1, 1}}), {{0, kMaxInt - 3e9f - 1}, {1, kMaxInt - 2}}, "huge y");
    ExpectPoints(CHelper::RotateArray({{1e30f, 0}, {0, 2}}), {{kMaxInt, 1e30f}, {kMaxInt - 2, 0}}, "huge x");
}

TEST(CHelperTest, GetInt) {
    struct Case {
        const char* text;
        int want;
    };
    // Blanks around the number are allowed, but the rest must be one whole number that fits an
    // int. Failures read as 0, so a caller cannot tell a bad text from a real "0".
    const Case cases[] = {{"42", 42},  {"-7", -7}, {" 12 ", 12}, {"+3", 3},           {"", 0},
                          {"1.5", 0},  {"abc", 0}, {"12a", 0},   {"99999999999", 0}, {"0", 0},
                          {"+-5", 0},  {"-+5", 0}, {"++5", 0},   {"--5", 0},         {" + 5", 0}};
    for (const auto& c : cases) EXPECT_EQ(CHelper::GetInt(c.text), c.want) << c.text;
}

TEST(CHelperTest, GetFileName) {
    EXPECT_EQ(CHelper::GetFileName("Sources/Prefab/Map.prefab"), "Map.prefab");
    EXPECT_EQ(CHelper::GetFileName("Sources/Prefab\\Map"), "Map");
    // The name is what follows the last slash or backslash. Without any separator the answer is
    // empty, not the whole text.
    EXPECT_EQ(CHelper::GetFileName("Map"), "");
    EXPECT_EQ(CHelper::GetFileName("dir/"), "");
}

TEST(CHelperTest, StringBuilderWritesEachValueAndSkipsNone) {
    // The empty std::any and the null Json write nothing, and no separator is put between values,
    // so 3 and 1.5 run together as "31.5".
    eng::ParamArray args{std::string("Config"), "\\", 3, 1.5f, true, std::any(), Json(JsonValue::Of("x")),
                         Json(nullptr), 2.25};
    EXPECT_EQ(CHelper::StringBuilder(args), "Config\\31.5truex2.25");
    EXPECT_EQ(CHelper::StringBuilder({std::string("a")}), "a");  // the shared builder starts empty
    EXPECT_EQ(CHelper::mstrbuilder, "a");
}

TEST(CHelperTest, TextsOfListsAndGrids) {
    // Coordinates are written with one decimal, so 0.26 is rounded to 0.3.
    EXPECT_EQ(CHelper::GetStrFromListVec({{1, 2}, {0.26f, -3}}), "(1.0, 2.0);(0.3, -3.0)");
    EXPECT_EQ(CHelper::GetStrFromListVec({}), "");
    EXPECT_EQ(CHelper::GetStringForListString({"a", "b"}), "a b ");
    // The separator follows every entry, the last one included.
    EXPECT_EQ(CHelper::GetStringForListString({"a", "b"}, ","), "a,b,");
    EXPECT_EQ(CHelper::GetStringForListString({}), "");
    EXPECT_EQ(CHelper::GetStringForIntZu({{1, 0, 2}, {3, 4, 5}}), "102\r\n345\r\n");
}

TEST(CHelperTest, LookupsById) {
    // The IDs are mixed on purpose: the text lookup finds only quoted IDs and the number lookup
    // only plain ones. Both return the list's own node, not a copy.
    Json list = JsonValue::Parse(R"([{"ID":"1","v":"a"},{"ID":"2","v":"b"},{"ID":3,"v":"c"}])");
    EXPECT_EQ(CHelper::GetDataByID(list, "2"), list->At(1));
    EXPECT_EQ(CHelper::GetDataByID(list, "3"), nullptr);  // a number "ID" never matches text
    EXPECT_EQ(CHelper::GetDataByID(JsonValue::Object(), "1"), nullptr);
    EXPECT_EQ(CHelper::GetDataByID(nullptr, "1"), nullptr);
    EXPECT_EQ(CHelper::GetConfigDataFromID(3, list), list->At(2));
    EXPECT_EQ(CHelper::GetConfigDataFromID(1, list), nullptr);
    EXPECT_EQ(CHelper::GetConfigDataFromID(1, nullptr), nullptr);
}

TEST(CHelperTest, NumberHelpers) {
    EXPECT_FLOAT_EQ(CHelper::Lerp(2, 4, 0.5f), 3);
    // The factor is held between 0 and 1; unclamped, a factor of 3 would give 2 + 2 * 3 = 8.
    EXPECT_FLOAT_EQ(CHelper::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(CHelper::Lerp(2, 4, -1), 2);
    Vector3 p = CHelper::LerpPos({0, 0, 0}, {2, 4, 8}, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_FLOAT_EQ(CHelper::Clamp01(1.5f), 1);
    // The distance here is about 4.92. The next pair is exactly 5 apart and fails, because the
    // comparison is strict.
    EXPECT_TRUE(CHelper::IsLessThan({0, 0}, {3, 3.9f}, 5));
    EXPECT_FALSE(CHelper::IsLessThan({0, 0}, {3, 4}, 5));
    Json v = JsonValue::Of(1);
    Json d = JsonValue::Of(2);
    EXPECT_EQ(CHelper::SetValue(v, d), v);
    EXPECT_EQ(CHelper::SetValue(nullptr, d), d);
}

TEST(CHelperTest, FloatNumbersAreWrittenInTheirShortestForm) {
    // Widening 0.1f straight to a double would write 0.10000000149011612 instead.
    EXPECT_EQ(CHelper::FloatNumber(0.1f)->Dump(), "0.1");
    EXPECT_EQ(CHelper::FloatNumber(150.0f)->Dump(), "150");
    EXPECT_EQ(CHelper::FloatNumber(-2.5f)->Dump(), "-2.5");
    // 16777217 is one more than 2 to the power 24 and has no float of its own; the literal is
    // already 16777216 before the call.
    EXPECT_EQ(CHelper::FloatNumber(16777217.0f)->Dump(), "16777216");
}

}  // namespace
