/*
 * Checks that sharing text goes to a handler if one is set and otherwise logs a line, with each
 * call counted.
 */
#include "engine/io/Share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(Share, WithoutAShareSheetTheLogSaysSo) {
    eng::Share::Reset();
    std::vector<std::string> lines;
    eng::Log::SetSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    eng::Share::Open("Vandrel");
    // The sink refers to the local lines, so it must be removed before the test ends and they are
    // gone.
    eng::Log::SetSink(nullptr);
    EXPECT_EQ(eng::Share::Count(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Share: this platform has no share sheet");
}

TEST(Share, AHandlerTakesThePlatformsPlace) {
    eng::Share::Reset();
    std::vector<std::string> shared;
    eng::Share::SetHandler([&](const std::string& text) { shared.push_back(text); });
    eng::Share::Open("a");
    eng::Share::Open("b");
    EXPECT_EQ(shared, (std::vector<std::string>{"a", "b"}));
    eng::Share::Reset();
    EXPECT_EQ(eng::Share::Count(), 0);
}
