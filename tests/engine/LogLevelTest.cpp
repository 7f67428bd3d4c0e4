// The terminal's share of the log: a least level, and paths written with one
// kind of separator; a sink sees every line as written.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(LogLevel, BelowTheMinimumNothingReachesTheTerminalButASinkSeesEveryLine) {
    // The level belongs to the class, not to an object, so it stays in force for later tests until
    // it is set again.
    eng::Log::SetMinimumLevel(eng::LogLevel::Warning);
    testing::internal::CaptureStderr();
    eng::Log::Info("quiet line");
    eng::Log::Warning("loud line");
    eng::Log::Error("error line");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("quiet line"), std::string::npos);
    EXPECT_NE(out.find("[W] loud line"), std::string::npos);
    EXPECT_NE(out.find("[E] error line"), std::string::npos);
    {
        // The minimum is still Warning here, so the capture gets a line the terminal would drop,
        // with its backslash untouched.
        eng::LogCapture capture;
        eng::Log::Info("Config\\GameConfig read");
        EXPECT_TRUE(capture.Has(eng::LogLevel::Info, "Config\\GameConfig read"));
    }
    // Info must be let through again before the next line is logged, and later tests get the level
    // back this way too.
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    testing::internal::CaptureStderr();
    eng::Log::Info("Assets\\Sources\\Art\\UI\\Veil.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[I] Assets/Sources/Art/UI/Veil.png\n");
}

TEST(LogLevel, PathsGetOneSeparatorWhileJsonAndEscapesStayAsWritten) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In the JSON case the text holds a backslash followed by n, an escape rather than a path, so
    // it must survive. The last case changes both paths and keeps the double space between them.
    for (Case c : {Case{"file:///data/Image/Sources\\Art\\UI\\Bar.png", "file:///data/Image/Sources/Art/UI/Bar.png"},
                   Case{"Config\\GameConfig: \"Language\" names no language", "Config/GameConfig: \"Language\" names no language"},
                   Case{"{\"a\":\"x\\ny\"} left", "{\"a\":\"x\\ny\"} left"},
                   Case{"no path here", "no path here"}, Case{"", ""}, Case{"a\\b  c\\d", "a/b  c/d"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(eng::Log::OneSeparator(c.in), c.out);
    }
}

}  // namespace
