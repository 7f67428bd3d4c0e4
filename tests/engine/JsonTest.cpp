#include "engine/Json.h"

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
    list->Push(JsonValue::Int(2));
    EXPECT_EQ(j->Get("list"), list);
    EXPECT_EQ(j->Dump(), R"({"list":[1,2]})");
    Json copy = j->Clone();
    EXPECT_NE(copy->Get("list"), list);
    EXPECT_TRUE(eng::JsonEquals(copy, j));
}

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
    j->Set("a", JsonValue::Of(2.25));
    EXPECT_EQ(j->Dump(), R"({"a":2.25,"b":"t"})");
    j->Set("a", nullptr);
    EXPECT_EQ(j->Dump(), R"({"b":"t"})");
}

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
    EXPECT_EQ(JsonValue::Number(5.0)->NumberText(), "5");
}

TEST(Json, BadTextGivesNoneAndAnError) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(JsonValue::Parse(""));
    EXPECT_FALSE(JsonValue::Parse("[1,]"));
}

TEST(Json, WrongTypeReadsAreHarmless) {
    Json s = JsonValue::Of("x");
    EXPECT_EQ(s->AsNumber(), 0.0);
    EXPECT_FALSE(s->At(3));
    EXPECT_FALSE(s->Get("k"));
    s->Push(JsonValue::Of(1));
    s->Set("k", JsonValue::Of(1));
    EXPECT_EQ(s->Dump(), "\"x\"");
    EXPECT_EQ(JsonValue::Number(1e300)->AsInt(), 0);
}
