/*
 * Handles the command line of the script mode. WantsScript tells whether the arguments ask for it;
 * RunFromCommandLine then parses them and either prints a replay script for a level or reads a
 * script file and passes it to a Session. The result is an exit code: 2 for a wrong argument, 1
 * for a file, script or run that fails, 0 for success. Error messages go to stderr, apart from the
 * replay script or the dumps on stdout.
 */
#include "app/session/SessionMain.h"

#include <cstdio>
#include <cstdint>
#include <optional>

#include "app/session/ScriptParser.h"
#include "app/session/LevelReplay.h"
#include "app/session/Session.h"
#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Random.h"
#include "puzzle/Designer.h"

namespace session {

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: vandrel --script FILE [--seed N] [--data DIR] [--persistent DIR] [--app-data DIR] "
                 "[--platform NAME]\n"
                 "  --script FILE  run the game headless, driven by the script (docs/sessions.md)\n"
                 "  --seed N       fix every random choice (a whole number from 0 to 4294967295)\n"
                 "usage: vandrel --replay-script LEVEL [--designer DIR] [--data DIR]\n"
                 "  prints the script that plays the level from its stored solution\n");
}

// "--name VALUE" or "--name=VALUE" at args[*i]; false when it is not that option.
bool TakeOption(const std::vector<std::string>& args, std::size_t* i, const std::string& name, std::string* value,
                bool* missing) {
    // *i moves only when the value is a separate word: for `--seed 5` it ends on `5`, and the
    // caller's loop steps past it.
    const std::string& arg = args[*i];
    if (arg == name) {
        // An option at the end of the list still returns true, with *missing set, so the caller
        // can ask for its value instead of calling it unknown.
        if (*i + 1 >= args.size()) {
            *missing = true;
            return true;
        }
        *value = args[++*i];
        return true;
    }
    // rfind at position 0 tests for a prefix. For `--seed=5` the value starts at index 7;
    // `--seed=` gives an empty one.
    if (arg.rfind(name + "=", 0) == 0) {
        *value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

// Matches the same two spellings as TakeOption, but reads no values.
bool WantsScript(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        for (const char* option : {"--script", "--replay-script"})
            if (arg == option || arg.rfind(std::string(option) + "=", 0) == 0) return true;
    return false;
}

int PrintReplayScript(const std::string& levelText) {
    long long level = 0;
    if (!ParseInt(levelText, &level) || level < 1 || level > 100000) {
        std::fprintf(stderr, "vandrel: --replay-script takes a level number from 1, not %s\n", levelText.c_str());
        return 2;
    }
    // With Designer::On() the levels come from its own folder instead of the packed data; either
    // way level 12 is read from 12.txt.
    std::string folder = Designer::On() ? Designer::levelsFolder
                                        : eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), "Resources/Levels");
    std::string path = eng::Files::Join(folder, std::to_string(level) + ".txt");
    std::optional<std::string> text = eng::Files::Read(path);
    if (!text) {
        std::fprintf(stderr, "vandrel: cannot read the level %s\n", path.c_str());
        return 1;
    }
    std::string script;
    std::string error;
    if (!ReplayScript(static_cast<int>(level), *text, &script, &error)) {
        std::fprintf(stderr, "vandrel: level %lld cannot be replayed: %s\n", level, error.c_str());
        return 1;
    }
    // Printed only once the whole script is built, so a failure leaves stdout empty.
    std::fputs(script.c_str(), stdout);
    return 0;
}

int RunFromCommandLine(const std::vector<std::string>& args) {
    std::string script;
    std::string seedText;
    std::string replayLevel;
    // args must hold no program name and nothing but these three options and their values;
    // anything else ends with 2. A repeated option keeps its last value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool missing = false;
        if (TakeOption(args, &i, "--script", &script, &missing) ||
            TakeOption(args, &i, "--replay-script", &replayLevel, &missing) ||
            TakeOption(args, &i, "--seed", &seedText, &missing)) {
            if (missing) {
                // TakeOption leaves i on the option when the value is missing, so args[i] is its
                // name.
                std::fprintf(stderr, "vandrel: %s needs a value\n", args[i].c_str());
                Usage();
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "vandrel: unknown argument %s\n", args[i].c_str());
        Usage();
        return 2;
    }
    // Replay takes precedence: the values of --script and --seed are then not looked at.
    if (!replayLevel.empty()) return PrintReplayScript(replayLevel);
    if (!seedText.empty()) {
        long long seed = 0;
        // Read into a wider type so that -1 or 4294967296 is refused instead of wrapping in the
        // cast.
        if (!ParseInt(seedText, &seed) || seed < 0 || seed > static_cast<long long>(UINT32_MAX)) {
            std::fprintf(stderr, "vandrel: --seed takes a whole number from 0 to 4294967295, not %s\n",
                         seedText.c_str());
            Usage();
            return 2;
        }
        // Seeded before the session exists, so random choices made during start-up are fixed as
        // well.
        eng::Random::InitState(static_cast<std::uint32_t>(seed));
    }
    // An empty script name ends in the same message as a file that cannot be read.
    std::optional<std::string> text = script.empty() ? std::nullopt : eng::Files::Read(script);
    if (!text) {
        std::fprintf(stderr, "vandrel: cannot read the script %s\n", script.c_str());
        return 1;
    }
    std::vector<ScriptError> errors;
    std::vector<ScriptLine> lines = ReadScript(*text, &errors);
    // Prints each error before giving up; no session is created for a script that has some.
    for (const ScriptError& e : errors)
        std::fprintf(stderr, "vandrel: %s:%d: %s\n", script.c_str(), e.line, e.message.c_str());
    if (!errors.empty()) return 1;
    Session session(stdout);
    return session.Run(lines, script);
}

}  // namespace session
