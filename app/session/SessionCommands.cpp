/*
 * Maps the first word of a script line to a table entry that holds the argument limits, a usage
 * text, an optional check and a run function. CheckCommand finds the entry, tests the count and
 * then calls the check, all without a session; RunCommand later calls the run function of the same
 * entry. Run functions parse the words again and mostly ignore the parse result, because a line
 * must have passed CheckCommand before. Check and run functions return an empty string for success
 * and otherwise the message to report.
 */
#include "app/session/SessionCommands.h"

#include <cmath>
#include <functional>
#include <map>

#include "app/session/BoardCommands.h"
#include "app/session/Condition.h"
#include "app/session/PointerCommands.h"
#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "app/session/SessionDrawn.h"
#include "app/session/SolutionCommands.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"

namespace session {

namespace {

using Words = std::vector<std::string>;

// Longest run a single command may ask for: about 46 hours of 1/60 s frames.
constexpr long long kMaxFrames = 10'000'000;
// Seconds that `until` waits when no timeout is given: 1800 frames of 1/60 s.
constexpr double kDefaultTimeout = 30.0;

// Argument counts leave out the command word itself, so `press X Y` has 2. A check may read the
// words up to minArgs directly, as the count is verified first; beyond that it must look at the
// size.
struct Command {
    std::size_t minArgs;
    std::size_t maxArgs;
    const char* usage;
    std::function<std::string(const Words&)> check;  // argument checks beyond the count
    std::function<std::string(Session&, const Words&)> run;
};

// Zero is allowed and runs no frame.
std::string CheckFrameCount(const std::string& word, long long* count) {
    if (!ParseInt(word, count) || *count < 0 || *count > kMaxFrames)
        return "the frame count must be a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " + word;
    return "";
}

// The limit is tested in frames but printed in whole seconds: 10,000,000 / 60 gives 166666. `what`
// names the value at the start of the message.
std::string CheckSeconds(const std::string& word, double* seconds, const char* what) {
    if (!ParseFloat(word, seconds) || *seconds < 0 || *seconds * 60.0 > static_cast<double>(kMaxFrames))
        return std::string(what) + " must be a number of seconds from 0 to " + std::to_string(kMaxFrames / 60) +
               ", not " + word;
    return "";
}

// Rounds up to whole frames: 0.51 s is 30.6 frames and becomes 31. The small amount taken off
// first keeps a product that lands a hair above a whole number from costing an extra frame; 0.5 s
// stays at 30.
long long FramesFor(double seconds) { return static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6)); }

// A condition's $NAME value: what `remember` kept; false when nothing was.
bool ResolveValue(Session& s, Condition* condition, std::string* error) {
    // A condition without a $NAME needs nothing filled in.
    if (condition->variable.empty()) return true;
    condition->value = s.Remembered(condition->variable);
    if (!condition->value) *error = "nothing was remembered as " + condition->variable;
    return condition->value != nullptr;
}

// The state a condition is tested on: with what is drawn when it asks.
eng::Json StateFor(Session& s, const Condition& condition) {
    eng::Json state = s.State();
    // Collecting the drawn items walks the whole render snapshot, so they are added only for a
    // path that begins with `drawn`.
    if (condition.kind == Condition::Kind::Compare && !condition.path.empty() && condition.path[0].key == "drawn")
        state->Set("drawn", DumpDrawn());
    if (condition.kind == Condition::Kind::Node || condition.kind == Condition::Kind::NoNode) {
        // The dumped state holds no nodes, so the one asked about is looked up here; a missing
        // node and an inactive one both give false.
        eng::Node* node = eng::Scene::Find(condition.name);
        eng::Json nodes = eng::JsonValue::Object();
        nodes->Set(condition.name, eng::JsonValue::Bool(node && node->ActiveInHierarchy()));
        state->Set("nodes", nodes);
    }
    return state;
}

// ---- frames, wait, until

std::string CheckFrames(const Words& w) {
    long long count = 0;
    std::string error = CheckFrameCount(w[1], &count);
    double dt = 0;
    // DT is tested only when the count was fine, so the message about the count wins.
    if (error.empty() && w.size() > 2 && (!ParseFloat(w[2], &dt) || dt < 0 || dt > 3600))
        error = "the frame time must be a number of seconds from 0 to 3600, not " + w[2];
    return error;
}

std::string RunFrames(Session& s, const Words& w) {
    long long count = 0;
    ParseInt(w[1], &count);
    double dt = Session::kFrame;
    if (w.size() > 2) ParseFloat(w[2], &dt);
    s.Frames(count, static_cast<float>(dt));
    return "";
}

std::string CheckWait(const Words& w) {
    double seconds = 0;
    return CheckSeconds(w[1], &seconds, "the time");
}

std::string RunWait(Session& s, const Words& w) {
    double seconds = 0;
    ParseFloat(w[1], &seconds);
    s.Frames(FramesFor(seconds));
    return "";
}

std::string CheckUntil(const Words& w) {
    Condition condition;
    std::string error;
    if (!ParseCondition(w, 1, &condition, &error)) return error;
    // Words left after the command and the condition. A three-word condition with a timeout makes
    // 5 words: 5 - 1 - 3 = 1, the timeout.
    std::size_t rest = w.size() - 1 - ConditionLength(w, 1);
    if (rest > 1) return "too many words after the condition " + condition.text;
    double timeout = 0;
    if (rest == 1) return CheckSeconds(w.back(), &timeout, "the timeout");
    return "";
}

std::string RunUntil(Session& s, const Words& w) {
    Condition condition;
    std::string error;
    ParseCondition(w, 1, &condition, &error);
    // Resolved when the line runs, not when it is checked, because the `remember` that supplies
    // the value has to run first.
    if (!ResolveValue(s, &condition, &error)) return error;
    double timeout = kDefaultTimeout;
    if (w.size() > 1 + ConditionLength(w, 1)) ParseFloat(w.back(), &timeout);
    long long limit = FramesFor(timeout);
    std::string why;
    // Tests before the first tick and again after the last: a timeout of 0.5 s gives limit 30, so
    // at most 30 frames and 31 tests. A condition that already holds costs no frame, and a timeout
    // of 0 tests once.
    for (long long frame = 0;; ++frame) {
        // Emptied each round, so the timeout message gives the reason from the last test alone.
        why.clear();
        error.clear();
        bool holds = Holds(condition, StateFor(s, condition), &why, &error);
        // An error ends the wait at once instead of using up the timeout.
        if (!error.empty()) return condition.text + ": " + error;
        if (holds) return "";
        if (frame >= limit) break;
        s.Frames(1);
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout);
    return condition.text + " did not come true within " + seconds + " s (" + why + ")";
}

// ---- state

std::string CheckDump(const Words& w) {
    if (w.size() > 1 && w[1] != "drawn") return "dump takes nothing or \"drawn\", not " + w[1];
    return "";
}

std::string RunDump(Session& s, const Words& w) {
    if (w.size() > 1) {
        eng::Json dump = eng::JsonValue::Object();
        dump->Set("time", eng::JsonGet(s.State(), "time"));
        dump->Set("drawn", DumpDrawn());
        // Passing false keeps the log window, so its lines still appear in the next state dump.
        s.PrintDump(dump, false);
        return "";
    }
    s.PrintDump(s.State());
    return "";
}


std::string CheckExpect(const Words& w) {
    Condition condition;
    std::string error;
    if (!ParseCondition(w, 1, &condition, &error)) return error;
    // Unlike `until`, no word may follow the condition.
    if (w.size() != 1 + ConditionLength(w, 1)) return "too many words after the condition " + condition.text;
    return "";
}

std::string RunExpect(Session& s, const Words& w) {
    Condition condition;
    std::string error;
    std::string why;
    ParseCondition(w, 1, &condition, &error);
    if (!ResolveValue(s, &condition, &error)) return error;
    bool holds = Holds(condition, StateFor(s, condition), &why, &error);
    if (!error.empty()) return condition.text + ": " + error;
    return holds ? "" : condition.text + " failed: " + why;
}

std::string RunExpectNoErrors(Session& s, const Words&) {
    // Only sets the flag; Run looks at it after the last line.
    s.ExpectNoErrors();
    return "";
}

std::string RunScreenshot(Session& s, const Words& w) {
    std::string error;
    if (!s.Screenshot(Unquote(w[1]), &error)) return error;
    return "";
}

// ---- screen, keys, text

std::string CheckScreen(const Words& w) {
    // Parsed as long long, so the range test comes before RunScreen narrows the values to int.
    long long width = 0;
    long long height = 0;
    if (!ParseInt(w[1], &width) || !ParseInt(w[2], &height) || width < 1 || height < 1 || width > 16384 ||
        height > 16384)
        return "the screen size must be two whole numbers of pixels from 1 to 16384, not " + w[1] + " " + w[2];
    return "";
}

std::string RunScreen(Session&, const Words& w) {
    long long width = 0;
    long long height = 0;
    ParseInt(w[1], &width);
    ParseInt(w[2], &height);
    eng::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
    return "";
}

std::string CheckKey(const Words& w) {
    // RunKey reports no failure of its own, so a bad name has to be caught here.
    if (eng::Input::KeyName(Unquote(w[1])).empty()) return "unknown key " + w[1];
    return "";
}

std::string RunKey(Session& s, const Words& w) {
    eng::Input::InjectKey(Unquote(w[1]));
    s.Frames(1);
    return "";
}

std::string RunType(Session& s, const Words& w) {
    eng::Input::InjectText(Unquote(w[1]));
    s.Frames(1);
    return "";
}

// Built on the first call and shared by later ones. A null check accepts whatever passes the
// count. The limit of 4 for `until` is a condition of up to three words, as for `expect`, plus the
// timeout.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"frames", {1, 2, "frames N [DT]", CheckFrames, RunFrames}},
        {"wait", {1, 1, "wait SECONDS", CheckWait, RunWait}},
        {"until", {1, 4, "until CONDITION [TIMEOUT]", CheckUntil, RunUntil}},
        {"press", {2, 2, "press X Y", CheckPoint, RunPress}},
        {"move", {2, 2, "move X Y", CheckPoint, RunMove}},
        {"release", {2, 2, "release X Y", CheckPoint, RunRelease}},
        {"tap", {2, 2, "tap X Y", CheckPoint, RunTap}},
        {"click", {1, 1, "click PATH", nullptr, RunClick}},
        {"swipe", {3, 3, "swipe COL ROW up|down|left|right", CheckSwipe, RunSwipe}},
        {"drag", {3, 3, "drag COL ROW CELLS", CheckDrag, RunDrag}},
        {"play-solution", {0, 1, "play-solution [STEPS]", CheckPlaySolution, RunPlaySolution}},
        {"remember", {2, 2, "remember NAME PATH", CheckRemember, RunRemember}},
        {"key", {1, 1, "key NAME", CheckKey, RunKey}},
        {"type", {1, 1, "type TEXT", nullptr, RunType}},
        {"screen", {2, 2, "screen WIDTH HEIGHT", CheckScreen, RunScreen}},
        {"dump", {0, 1, "dump [drawn]", CheckDump, RunDump}},
        {"screenshot", {1, 1, "screenshot FILE", nullptr, RunScreenshot}},
        {"expect", {1, 3, "expect CONDITION", CheckExpect, RunExpect}},
        {"expect-no-errors", {0, 0, "expect-no-errors", nullptr, RunExpectNoErrors}},
    };
    return commands;
}

}  // namespace

// words must not be empty, as words[0] is read straight away.
std::string CheckCommand(const std::vector<std::string>& words) {
    auto it = Commands().find(words[0]);
    if (it == Commands().end()) return "unknown command " + words[0];
    const Command& command = it->second;
    std::size_t args = words.size() - 1;
    if (args < command.minArgs || args > command.maxArgs) return "usage: " + std::string(command.usage);
    return command.check ? command.check(words) : "";
}

// A new command starts the game unless it is named here.
bool NeedsGame(const std::vector<std::string>& words) {
    return words[0] != "screen" && words[0] != "expect-no-errors";
}

std::string RunCommand(Session& session, const std::vector<std::string>& words) {
    // at() throws for an unknown name, which a line that passed CheckCommand cannot have.
    return Commands().at(words[0]).run(session, words);
}

}  // namespace session
