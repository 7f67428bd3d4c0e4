// The configuration store's lookups into GameConfig.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "framework/ConfigManager.h"

namespace {

struct LookupCase {
    const char* name;  // the test's name: letters, digits and _
    const char* json;  // GameConfig holding "k": json
    std::string vs;
    int vi;
    float vf;
    bool vb;
};

// Printed by its name: CTest lists a case with its printed parameter, which
// would otherwise be the case's bytes, heap pointers included.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class ConfigLookupTest : public ::testing::TestWithParam<LookupCase> {};

ConfigManager WithConfig(const std::string& text) {
    ConfigManager manager;
    manager.config = eng::JsonValue::Parse(text);
    return manager;
}

TEST_P(ConfigLookupTest, ConvertsTheValuesJsonText) {
    const auto& c = GetParam();
    ConfigManager manager;
    manager.config = eng::JsonValue::Parse(std::string("{\"k\":") + c.json + "}");
    ASSERT_TRUE(manager.config) << c.json;
    // The defaults are never returned for a present value.
    EXPECT_EQ(manager.GetVS("k", "default"), c.vs) << c.json;
    EXPECT_EQ(manager.GetVI("k", 99), c.vi) << c.json;
    EXPECT_FLOAT_EQ(manager.GetVF("k", 99.0f), c.vf) << c.json;
    EXPECT_EQ(manager.GetVB("k", true), c.vb) << c.json;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConfigLookupTest,
    ::testing::Values(LookupCase{"Text", R"("abc")", "abc", 0, 0.0f, false},
                      LookupCase{"Integer", "12", "12", 12, 12.0f, false},
                      LookupCase{"Negative", "-7", "-7", -7, -7.0f, false},
                      LookupCase{"QuotedNumber", R"("5")", "5", 0, 0.0f, false},  // a quoted number reads as 0
                      LookupCase{"Fraction", "7.5", "7.5", 0, 7.5f, false},   // a fraction is no integer
                      LookupCase{"True", "true", "true", 0, 0.0f, true},
                      LookupCase{"False", "false", "false", 0, 0.0f, false},
                      LookupCase{"One", "1", "1", 1, 1.0f, true},
                      LookupCase{"QuotedOne", R"("1")", "1", 0, 0.0f, false},     // the string "1" is not true
                      LookupCase{"QuotedTrue", R"("true")", "true", 0, 0.0f, false},  // nor is the string "true"
                      LookupCase{"EscapedQuote", R"("a\"b")", R"(a\"b)", 0, 0.0f, false},  // escapes stay as written
                      LookupCase{"Beyond32Bits", "3000000000", "3000000000", 0, 3e9f, false},  // beyond 32 bits
                      LookupCase{"Array", "[1,2]", "[1,2]", 0, 0.0f, false},
                      // numbers are read as the file writes them
                      LookupCase{"FiveDotZero", "5.0", "5.0", 0, 5.0f, false},
                      LookupCase{"OneDotZero", "1.0", "1.0", 0, 1.0f, false},
                      LookupCase{"Exponent", "1e2", "1e2", 0, 100.0f, false},
                      LookupCase{"NegativeFraction", "-0.50", "-0.50", 0, -0.5f, false},
                      LookupCase{"EmptyText", R"("")", "", 0, 0.0f, false}),
    // Named after their case, so a test keeps its name from build to build.
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(ConfigLookup, MissingKeysGiveTheDefaults) {
    // A JSON null counts as missing for the typed lookups.
    ConfigManager manager = WithConfig(R"({"n":null})");
    for (const char* key : {"absent", "n"}) {
        EXPECT_EQ(manager.GetVS(key, "d"), "d");
        EXPECT_EQ(manager.GetVI(key, 4), 4);
        EXPECT_FLOAT_EQ(manager.GetVF(key, 2.5f), 2.5f);
        EXPECT_TRUE(manager.GetVB(key, true));
        EXPECT_FALSE(manager.GetVB(key));
    }
}

TEST(ConfigLookup, GetVReturnsTheStoredNodeOrTheDefault) {
    ConfigManager manager = WithConfig(R"({"n":null,"GM":true,"o":{"a":1}})");
    eng::Json fallback = eng::JsonValue::Bool(false);
    // A key holding null answers that null, not the default.
    eng::Json n = manager.GetV("n", fallback);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->IsNull());
    EXPECT_EQ(manager.GetV("absent", fallback), fallback);
    EXPECT_EQ(manager.GetV("absent"), nullptr);
    EXPECT_EQ(manager.GetConfigValue("o"), manager.config->Get("o"));  // the node itself
    // Keys are matched exactly.
    EXPECT_EQ(manager.GetV("gm"), nullptr);
    EXPECT_TRUE(manager.GetV("GM", fallback)->AsBool());
}

TEST(ConfigLookup, BeforeGameConfigEveryLookupGivesItsDefault) {
    ConfigManager manager;
    EXPECT_EQ(manager.GetVS("Language", "x"), "x");
    EXPECT_EQ(manager.GetVI("TipStep", 3), 3);
    EXPECT_EQ(manager.GetV("GM"), nullptr);
    manager.config = eng::JsonValue::Parse("[1,2]");  // not an object
    EXPECT_EQ(manager.GetVI("TipStep", 3), 3);
}

TEST(ConfigLookup, BooleanTextIsTrimmedAndCaseBlind) {
    EXPECT_TRUE(ConfigManager::BoolOfJson(" TRUE "));
    EXPECT_TRUE(ConfigManager::BoolOfJson("\t1\n"));
    EXPECT_FALSE(ConfigManager::BoolOfJson("yes"));
    EXPECT_FALSE(ConfigManager::BoolOfJson("2"));
    EXPECT_EQ(ConfigManager::IntOfJson(" 42 "), 42);
    EXPECT_EQ(ConfigManager::IntOfJson("2147483647"), 2147483647);
    EXPECT_EQ(ConfigManager::IntOfJson("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ConfigManager::IntOfJson(""), 0);
    EXPECT_FLOAT_EQ(ConfigManager::FloatOfJson("1e-3"), 0.001f);
    EXPECT_FLOAT_EQ(ConfigManager::FloatOfJson("nan"), 0.0f);
    EXPECT_FLOAT_EQ(ConfigManager::FloatOfJson("inf"), 0.0f);
}

}  // namespace
