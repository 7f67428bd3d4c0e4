// Reading session scripts, paths into a dump, comparisons and conditions:
// everything a script line means before it touches the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/Condition.h"
#include "app/session/ScriptParser.h"
#include "app/session/SessionCommands.h"
#include "app/session/ValuePath.h"

using namespace session;

namespace {

// These tests cover the reading side of a session without starting the game. Script text is split
// into numbered lines of words, the words are checked as a command, and paths, values and
// conditions are parsed from them and evaluated against small hand-written JSON dumps. The helpers
// supply the two inputs: words split as a script line would be, and JSON parsed from text. A line
// that cannot be split fails the calling test but does not stop it.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(SplitWords(line, &words, &error)) << error;
    return words;
}

eng::Json J(const std::string& text) { return eng::JsonValue::Parse(text); }

}  // namespace

TEST(SessionScript, LinesKeepTheirNumbersAndDropCommentsAndBlanks) {
    std::vector<ScriptError> errors;
    // The comment and the blank line are dropped but counted, so the three remaining lines are
    // numbers 3, 4 and 5. The carriage return must not stick to "10", and a # inside quotes is
    // text.
    auto lines = ReadScript("# start\n\nframes 10\r\n  tap 1 2  # centre\nexpect temp.Name == \"a b # c\"\n", &errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"frames", "10"}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"tap", "1", "2"}));
    // The quotes stay on the word, so that a later step can still tell the text "1" from the
    // number 1.
    EXPECT_EQ(lines[2].words.back(), "\"a b # c\"");
}

TEST(SessionScript, AnUnclosedQuoteIsAnErrorOnItsLine) {
    std::vector<ScriptError> errors;
    // Only the bad line is left out; the good line before it is still returned.
    auto lines = ReadScript("frames 1\nclick \"Canvas/A\n", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(SessionScript, UnquoteUndoesEscapesOnlyInQuotedWords) {
    EXPECT_EQ(Unquote("\"a \\\"b\\\" c\""), "a \"b\" c");
    EXPECT_EQ(Unquote("plain"), "plain");
    // A lone quote has no partner, so it comes back unchanged instead of as an empty text.
    EXPECT_EQ(Unquote("\""), "\"");
    // An escaped quote does not end the word, and splitting leaves the backslashes in for Unquote
    // to undo.
    EXPECT_EQ(Words("say \"x\\\"y\" z"), (std::vector<std::string>{"say", "\"x\\\"y\"", "z"}));
}

TEST(SessionScript, NumbersMustBeWholeWords) {
    long long i = 0;
    double f = 0;
    EXPECT_TRUE(ParseInt("42", &i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(ParseInt("-3", &i));
    EXPECT_FALSE(ParseInt("4x", &i));
    EXPECT_FALSE(ParseInt("", &i));
    // Twenty nines exceed the largest long long, about 9.2e18, so this must fail and not wrap or
    // clamp.
    EXPECT_FALSE(ParseInt("99999999999999999999", &i));
    EXPECT_TRUE(ParseFloat("0.25", &f));
    EXPECT_DOUBLE_EQ(f, 0.25);
    EXPECT_FALSE(ParseFloat("1.5s", &f));
    // The C library's number parsing accepts "inf" and "nan", so they have to be refused
    // separately.
    EXPECT_FALSE(ParseFloat("inf", &f));
    EXPECT_FALSE(ParseFloat("nan", &f));
}

TEST(SessionScript, EveryCommandChecksItsArguments) {
    // Only the form of a line is judged, so a node or screen name passes without being looked up.
    // A last number is a timeout for until but a surplus word for expect: "until stored.Level == 1
    // 10" is good, "expect stored.Level == 1 2" is not. Ranges count too: 99999999999 fits a long
    // long yet is refused as a frame count.
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"frames 10", true},
        {"frames 10 0.5", true},
        {"frames -1", false},
        {"frames 1.5", false},
        {"frames 99999999999", false},
        {"frames 1 -0.1", false},
        {"wait 2.5", true},
        {"wait soon", false},
        {"until screen VandrelGameGUI", true},
        {"until screen VandrelGameGUI 5", true},
        {"until unlocked", true},
        {"until idle 3", true},
        {"until stored.Level == 1 10", true},
        {"until stored.Level == 1 ten", false},
        {"until stored.Level ~ 1", false},
        {"until idle 3 4", false},
        {"press 10 20", true},
        {"press 10", false},
        {"move x 20", false},
        {"tap 1e9 2", false},
        {"release 3 4", true},
        {"click Canvas/GUIParent/X", true},
        {"click", false},
        {"key Escape", true},
        {"key l", true},
        {"key NoSuchKey", false},
        {"type 12", true},
        {"screen 720 1280", true},
        {"screen 0 1280", false},
        {"screen 720", false},
        {"dump", true},
        {"dump drawn", true},
        {"dump everything", false},
        {"screenshot out.png", true},
        {"expect stored.Level == 1", true},
        {"expect board.cells[2][0][1] == PEOPLE", true},
        {"expect locked", true},
        {"expect screen VandrelStartGUI", true},
        {"expect stored.Level ==", false},
        {"expect stored..Level == 1", false},
        {"expect stored.Level == 1 2", false},
        {"expect-no-errors", true},
        {"expect-no-errors now", false},
        {"swipe 1 2 up", true},
        {"swipe 1 2 north", false},
        {"swipe -1 2 up", false},
        {"drag 3 0 -1.5", true},
        {"drag 3 0 many", false},
        {"drag 3 0 101", false},
        {"play-solution", true},
        {"play-solution 3", true},
        {"play-solution 0", false},
        {"remember start board.cells", true},
        {"remember my-start board.cells", false},
        {"remember start board..cells", false},
        {"expect board.cells == $start", true},
        {"until node Canvas/GMGUI(Clone)/GmShowBtn 30", true},
        {"until no-node Canvas/UIParent/TipNode(Clone)", true},
        {"jump 1 2", false},
    };
    for (const Case& c : cases) {
        std::string error = CheckCommand(Words(c.line));
        // CheckCommand returns its message, and an empty one means the line is good.
        EXPECT_EQ(error.empty(), c.ok) << c.line << ": " << error;
    }
}

TEST(SessionPath, PathsReachNamesIndexesAndDottedKeys) {
    // "TipStep.0" is a single key with a dot in it, there to test that a path can reach such keys.
    eng::Json root = J(R"({"stored":{"Level":2,"TipStep.0":3},"board":{"cells":[[["NORMAL","NONE"]],)"
                       R"([["HOME","PEOPLE"]]]},"log":["[I] a","[E] b"]})");
    // For board.cells[1][0][1], cells[1] is [["HOME","PEOPLE"]], its [0] is the pair, and [1] of
    // that is "PEOPLE". A negative index counts from the end: the log has two entries, so -1 is
    // the last and -3 is outside. The dotted key is found both in brackets and written plainly.
    struct Case {
        const char* path;
        const char* expected;  // JSON text, or "none"
    } cases[] = {
        {"stored.Level", "2"},
        {"board.cells[1][0][1]", "\"PEOPLE\""},
        {"board.cells[1][0]", "[\"HOME\",\"PEOPLE\"]"},
        {"log[-1]", "\"[E] b\""},
        {"log[-3]", "none"},
        {"log[2]", "none"},
        {"stored[\"TipStep.0\"]", "3"},
        {"stored.TipStep.0", "3"},
        {"stored.Gold", "none"},
        {"stored.Level.x", "none"},
        {"stored[0]", "none"},
        {"board[\"cells\"][0][0][0]", "\"NORMAL\""},
    };
    for (const Case& c : cases) {
        std::vector<PathStep> steps;
        std::string error;
        // All these paths are well formed, including those that lead nowhere. Parsing must accept
        // them; absence is for Lookup to report, as null.
        ASSERT_TRUE(ParsePath(c.path, &steps, &error)) << c.path << ": " << error;
        eng::Json found = Lookup(root, steps);
        EXPECT_EQ(found ? eng::JsonText(found) : "none", c.expected) << c.path;
    }
}

TEST(SessionPath, MalformedPathsAreRefused) {
    // Among the refused forms are empty names between dots, an index that is not a number, a name
    // directly after a bracket, a dot before a bracket, and brackets or quotes left open.
    for (const char* path : {"", ".a", "a.", "a..b", "a[", "a[x]", "a[1]b", "a.[1]", "a[\"b]", "a[\"b\""}) {
        std::vector<PathStep> steps;
        std::string error;
        EXPECT_FALSE(ParsePath(path, &steps, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(SessionPath, ValuesAreJsonOrBareText) {
    // A word that reads as JSON keeps its JSON type, and anything else becomes a text. So 1 is a
    // number, "1" in quotes is a text, and PEOPLE needs no quotes.
    EXPECT_EQ(eng::JsonText(ParseValue("1")), "1");
    EXPECT_EQ(eng::JsonText(ParseValue("true")), "true");
    EXPECT_EQ(eng::JsonText(ParseValue("\"1\"")), "\"1\"");
    EXPECT_EQ(eng::JsonText(ParseValue("PEOPLE")), "\"PEOPLE\"");
    EXPECT_EQ(eng::JsonText(ParseValue("[1,2]")), "[1,2]");
    EXPECT_EQ(eng::JsonText(ParseValue("移动错误")), "\"移动错误\"");
}

TEST(SessionPath, ComparisonsFollowTheirOperator) {
    // holds is the result and error tells whether the comparison made no sense; in that case holds
    // is false. A missing value equals null and differs from 0, but ordering it is an error, as is
    // ordering texts. Numbers compare by value, also inside arrays, so 1 equals 1.0. contains
    // finds text within a text or within an array's entries, an equal array element, or a key of
    // an object.
    struct Case {
        const char* actual;  // JSON, or "none"
        const char* op;
        const char* expected;
        bool holds;
        bool error;
    } cases[] = {
        {"1", "==", "1.0", true, false},
        {"1", "!=", "2", true, false},
        {"\"PEOPLE\"", "==", "\"PEOPLE\"", true, false},
        {"[1,\"a\"]", "==", "[1.0,\"a\"]", true, false},
        {"none", "==", "null", true, false},
        {"none", "==", "0", false, false},
        {"none", "!=", "0", true, false},
        {"3", "<", "4", true, false},
        {"4", "<=", "4", true, false},
        {"4", ">", "4", false, false},
        {"5", ">=", "4", true, false},
        {"\"b\"", "<", "\"c\"", false, true},
        {"none", ">", "1", false, true},
        {"\"[W] 移动错误 at 1\"", "contains", "\"移动错误\"", true, false},
        {"[\"[I] x\",\"[E] y z\"]", "contains", "\"y z\"", true, false},
        {"[\"VandrelGameGUI\"]", "!contains", "\"VandrelStartGUI\"", true, false},
        {"[1,2]", "contains", "2", true, false},
        {"{\"Gold\":1}", "contains", "\"Gold\"", true, false},
        {"{\"Gold\":1}", "contains", "1", false, true},
        {"\"abc\"", "contains", "1", false, true},
        {"7", "contains", "7", false, true},
    };
    for (const Case& c : cases) {
        // "none" becomes a null pointer, which is what Lookup gives for a path that leads nowhere.
        // The JSON word null would be a value instead.
        eng::Json actual = std::string(c.actual) == "none" ? nullptr : J(c.actual);
        std::string error;
        bool holds = Compare(actual, c.op, J(c.expected), &error);
        EXPECT_EQ(holds, c.holds) << c.actual << " " << c.op << " " << c.expected;
        EXPECT_EQ(!error.empty(), c.error) << c.actual << " " << c.op << " " << c.expected << ": " << error;
    }
}

TEST(SessionCondition, FlagsScreensAndComparisonsTestTheDump) {
    // The state is locked but not stopped, so the flags that depend on one or the other can be
    // told apart.
    eng::Json state = J(R"({"screens":["VandrelGameGUI"],"stored":{"Level":1},"stop":false,"locked":true,)"
                        R"("nodes":{"Canvas/A":true,"Canvas/B":false}})");
    // Here touchable holds despite the lock, while idle does not. A node listed as false, such as
    // Canvas/B, and one not listed at all, such as Canvas/C, both count as no-node.
    struct Case {
        const char* line;
        bool holds;
    } cases[] = {
        {"until screen VandrelGameGUI", true}, {"until screen VandrelStartGUI", false},
        {"until hidden VandrelStartGUI", true}, {"until locked", true},
        {"until unlocked", false},             {"until touchable", true},
        {"until stopped", false},              {"until idle", false},
        {"until stored.Level == 1", true},     {"until stored.Level >= 2", false},
        {"until node Canvas/A", true},          {"until node Canvas/B", false},
        {"until no-node Canvas/B", true},       {"until node Canvas/C", false},
        {"until no-node Canvas/C", true},       {"until no-node Canvas/A", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = Words(c.line);
        Condition condition;
        std::string error;
        // The 1 makes parsing begin after the command word, which is words[0].
        ASSERT_TRUE(ParseCondition(words, 1, &condition, &error)) << c.line << ": " << error;
        std::string why;
        EXPECT_EQ(Holds(condition, state, &why, &error), c.holds) << c.line;
        EXPECT_TRUE(error.empty()) << c.line << ": " << error;
        // A reason is given exactly when the condition does not hold.
        EXPECT_EQ(why.empty(), c.holds) << c.line << ": " << why;
    }
}

TEST(SessionCondition, AFailedComparisonSaysWhatWasFound) {
    std::vector<std::string> words = Words("expect stored.Level == 3");
    Condition condition;
    std::string error;
    ASSERT_TRUE(ParseCondition(words, 1, &condition, &error));
    std::string why;
    EXPECT_FALSE(Holds(condition, J(R"({"stored":{"Level":1}})"), &why, &error));
    EXPECT_EQ(why, "stored.Level is 1");
    // Emptied so that the next check cannot see the first reason.
    why.clear();
    // With the key absent, the comparison fails with its own wording instead of showing a value.
    EXPECT_FALSE(Holds(condition, J(R"({"stored":{}})"), &why, &error));
    EXPECT_EQ(why, "stored.Level does not exist");
}
