/*
 * Two script commands: one plays the level's stored solution on the shown board, the other keeps a
 * dumped value under a name. Each is a Check and Run pair: the check judges the words alone, and
 * the run parses them again without testing the result, so it must come after a check that passed.
 * Playing first turns the solution into script lines, then passes each line through the same check
 * and run as any other command.
 */
#include "app/session/SolutionCommands.h"

#include "app/session/LevelReplay.h"
#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "app/session/SessionCommands.h"
#include "app/session/SessionDrawn.h"
#include "app/session/ValuePath.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"

namespace session {

std::string CheckPlaySolution(const std::vector<std::string>& w) {
    long long steps = 0;
    if (w.size() > 1 && (!ParseInt(w[1], &steps) || steps < 1 || steps > 10000))
        return "the number of steps is a whole number from 1, not " + w[1];
    return "";
}

std::string RunPlaySolution(Session& s, const std::vector<std::string>& w) {
    long long steps = -1;
    // Without a count, -1 goes to the replay, which then covers the whole solution.
    if (w.size() > 1) ParseInt(w[1], &steps);
    auto* map = SC::GetC<MapManager>();
    if (!map || !map->MapData) return "there is no board";
    eng::Json moves = eng::JsonGet(s.State(), "moves");
    if (moves && moves->AsNumber() != 0) return "the level is not at its start (moves is " + eng::JsonText(moves) + ")";
    // The lines are worked out on a copy, so the shown board is still at its start when the first
    // command runs.
    MapManager board;
    board.CopyBoardFrom(*map);
    std::vector<std::string> lines;
    std::string error;
    if (!ReplayBoardLines(board, static_cast<int>(steps), &lines, &error)) return error;
    for (const std::string& line : lines) {
        std::vector<std::string> words;
        SplitWords(line, &words, &error);
        // Playing stops at the first line that fails; moves made before it stay made.
        error = CheckCommand(words);
        if (error.empty()) error = RunCommand(s, words);
        if (!error.empty()) return line + ": " + error;
    }
    return "";
}

std::string CheckRemember(const std::vector<std::string>& w) {
    if (w[1].empty() || w[1].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                            std::string::npos)
        return "a name to remember is letters, digits and _, not " + w[1];
    std::vector<PathStep> path;
    std::string error;
    if (!ParsePath(w[2], &path, &error)) return "path " + w[2] + ": " + error;
    return "";
}

std::string RunRemember(Session& s, const std::vector<std::string>& w) {
    std::vector<PathStep> path;
    std::string error;
    ParsePath(w[2], &path, &error);
    eng::Json state = s.State();
    // The drawn part is added only for a path that begins with it; path[0] exists because
    // ParsePath refuses an empty path.
    if (path[0].key == "drawn") state->Set("drawn", DumpDrawn());
    eng::Json value = Lookup(state, path);
    if (!value) return w[2] + " does not exist";
    // The clone is kept apart from the state it was found in.
    s.Remember(w[1], value->Clone());
    return "";
}

}  // namespace session
