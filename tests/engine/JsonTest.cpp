/*
 * Checks parsing, editing, writing and freeing of JSON trees. A Json is a shared handle to a
 * value, so a child taken out of a tree is the same object that the tree holds, and an empty
 * handle means "no value". Parsing refuses text nested deeper than a fixed limit, whereas trees
 * built in code may go far deeper and must still be written and freed. Dump gives the compact
 * form, with object keys in the order they were added.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

using eng::Json;
using eng::JsonValue;

TEST(Json, ParseKeepsKeyOrderAndCompactDump) {
    Json j = JsonValue::Parse(R"({ "b" : 1, "a" : [true, null, 2.5], "c" : "x\"y", "d": 150.0 })");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Dump(), R"({"b":1,"a":[true,null,2.5],"c":"x\"y","d":150})");
    EXPECT_EQ(j->Members()[0].first, "b");
}

TEST(Json, ValuesTakenOutAreTheSameObject) {
    Json j = JsonValue::Parse(R"({"list":[1]})");
    Json list = j->Get("list");
    // Pushing through the handle changes the tree itself, with no need to set the list again.
    // Clone copies the children too, so its list is a different object with equal content.
    list->Push(JsonValue::Int(2));
    EXPECT_EQ(j->Get("list"), list);
    EXPECT_EQ(j->Dump(), R"({"list":[1,2]})");
    Json copy = j->Clone();
    EXPECT_NE(copy->Get("list"), list);
    EXPECT_TRUE(eng::JsonEquals(copy, j));
}

// Get tells a stored null from an absent key, while JsonGet treats both as missing and also
// accepts an empty handle. A stored 0 counts as present, because the test is on the handle and not
// on the number.
TEST(Json, AbsentAndNullBothReadAsMissing) {
    Json j = JsonValue::Parse(R"({"n":null,"v":0})");
    EXPECT_TRUE(j->Get("n"));  // the stored null itself
    EXPECT_FALSE(eng::JsonGet(j, "n"));
    EXPECT_FALSE(eng::JsonGet(j, "absent"));
    EXPECT_TRUE(eng::JsonGet(j, "v"));
    EXPECT_FALSE(eng::JsonGet(nullptr, "v"));
}

TEST(Json, SetReplacesInPlaceAndNoneRemoves) {
    Json j = JsonValue::Object();
    j->Set("a", JsonValue::Of(1));
    j->Set("b", JsonValue::Of("t"));
    // Replacing a value keeps its key in first place. An empty handle removes the key, which is
    // not the same as storing a JSON null.
    j->Set("a", JsonValue::Of(2.25));
    EXPECT_EQ(j->Dump(), R"({"a":2.25,"b":"t"})");
    j->Set("a", nullptr);
    EXPECT_EQ(j->Dump(), R"({"b":"t"})");
}

// Whole numbers are written without a fraction or exponent, and minus zero becomes 0.
// 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold, so integers must not pass
// through one. An escaped letter comes out as plain UTF-8, but the line break stays escaped.
TEST(Json, NumbersAndStringsAsText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"150.0", "150"}, {"-0.0", "0"},     {"0.1", "0.1"},          {"1e3", "1000"},
        {"12", "12"},     {"-7", "-7"},      {"9007199254740993", "9007199254740993"},
        {"\"\\u4e2d\\n\"", "\"中\\n\""},     {"true", "true"},        {"null", "null"},
    };
    for (auto& c : cases) {
        Json j = JsonValue::Parse(c.in);
        ASSERT_TRUE(j) << c.in;
        EXPECT_EQ(j->Dump(), c.out) << c.in;
    }
}

// The compact writer keeps its form; the number's own text is kept beside it.
TEST(Json, ANumberKeepsTheTextItWasReadFrom) {
    Json j = JsonValue::Parse(R"({"a":5.0,"b":1e3,"c":12,"d":-0.50,"e":"5.0"})");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Dump(), R"({"a":5,"b":1000,"c":12,"d":-0.5,"e":"5.0"})");
    EXPECT_EQ(j->Get("a")->NumberText(), "5.0");
    EXPECT_EQ(j->Get("b")->NumberText(), "1e3");
    EXPECT_EQ(j->Get("c")->NumberText(), "12");
    EXPECT_EQ(j->Get("d")->NumberText(), "-0.50");
    EXPECT_EQ(j->Get("e")->NumberText(), "");
    EXPECT_EQ(j->Clone()->Get("a")->NumberText(), "5.0");
    // A number made in code has no source text, so its written form is given instead. The string
    // "5.0" above is not a number and gives an empty text.
    EXPECT_EQ(JsonValue::Number(5.0)->NumberText(), "5");
}

TEST(Json, BadTextGivesNoneAndAnError) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    // The error argument may be left out.
    EXPECT_FALSE(JsonValue::Parse(""));
    EXPECT_FALSE(JsonValue::Parse("[1,]"));
}

// Reading a value as the wrong type gives zero or an empty handle, and changing it as the wrong
// type does nothing.
TEST(Json, WrongTypeReadsAreHarmless) {
    Json s = JsonValue::Of("x");
    EXPECT_EQ(s->AsNumber(), 0.0);
    EXPECT_FALSE(s->At(3));
    EXPECT_FALSE(s->Get("k"));
    s->Push(JsonValue::Of(1));
    s->Set("k", JsonValue::Of(1));
    EXPECT_EQ(s->Dump(), "\"x\"");
    // Converting a double that does not fit an integer is undefined in C++, so the range has to be
    // checked first, with 0 as the answer.
    EXPECT_EQ(JsonValue::Number(1e300)->AsInt(), 0);
}

namespace {
// Builds depth opening brackets and, if closed is set, the matching closing ones; otherwise the
// text is cut off at its deepest point.
std::string Nested(std::size_t depth, bool closed) {
    std::string text(depth, '[');
    if (closed) text += std::string(depth, ']');
    return text;
}
}  // namespace

TEST(Json, NestingIsAcceptedUpToTheLimitAndRefusedBeyondIt) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    const std::size_t limit = eng::kJsonMaxDepth;
    std::string objects;
    // Objects must count toward the limit just as arrays do, so this builds one level too many
    // around a plain 1.
    for (std::size_t i = 0; i < limit + 1; ++i) objects += "{\"a\":";
    objects += "1" + std::string(limit + 1, '}');
    const std::vector<Case> cases = {
        {"arrays at the limit", Nested(limit, true), true},
        {"arrays one beyond", Nested(limit + 1, true), false},
        {"objects one beyond", objects, false},
        {"30 KB of opening brackets", Nested(30000, false), false},
        {"a valid value 100,000 deep", Nested(100000, true), false},
    };
    for (const auto& c : cases) {
        std::string error;
        Json v = JsonValue::Parse(c.text, &error);
        EXPECT_EQ(v != nullptr, c.parses) << c.what;
        if (c.parses) {
            EXPECT_EQ(v->Dump(), c.text) << c.what;  // writes back exactly
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

// Each turn adds an object and an array, 400,000 levels in the end, far more than a function
// calling itself per level could be expected to survive.
TEST(Json, AVeryDeepTreeBuiltInCodeIsWrittenAndFreedWithoutRecursion) {
    Json root = JsonValue::Array();
    Json at = root;
    for (int i = 0; i < 200000; ++i) {
        Json next = JsonValue::Object();
        Json inner = JsonValue::Array();
        next->Set("k", inner);
        at->Push(next);
        at = inner;
    }
    at->Push(JsonValue::Int(7));
    // Lets go of the innermost array, so that clearing root below releases the whole chain in one
    // go.
    at = nullptr;
    std::string text = root->Dump();
    // Each turn adds 6 characters on the way in and 2 on the way out; the outer brackets add 2 and
    // the digit 1, which makes 1,600,003.
    EXPECT_EQ(text.size(), 2 + 200000u * 8 + 1);
    EXPECT_EQ(text.substr(0, 9), "[{\"k\":[{\"");
    // The outer bracket is at 0 and each turn adds 6 characters, so the last opening bracket is at
    // 6 * 200000.
    EXPECT_EQ(text.substr(6 * 200000u, 6), "[7]}]}");  // the innermost array
    root = nullptr;  // must not overflow the stack
}

// Freeing without recursion has to take children out of the values it destroys. It may do that
// only to a value with no other owner: here mid goes with root, but kept is still held and must
// keep its "x".
TEST(Json, FreeingKeepsChildrenThatAreStillHeldElsewhere) {
    Json kept = JsonValue::Object();
    kept->Set("x", JsonValue::Int(3));
    {
        Json root = JsonValue::Array();
        Json mid = JsonValue::Array();
        mid->Push(kept);
        root->Push(mid);
    }
    ASSERT_NE(kept->Get("x"), nullptr);
    EXPECT_EQ(kept->Dump(), R"({"x":3})");
}
