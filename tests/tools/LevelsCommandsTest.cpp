// The commands of vandrel-levels on small fixture levels, called in-process
// and, for the exit statuses, through the built tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelFile.h"

namespace levels {
namespace {

namespace fs = std::filesystem;
using eng::Json;
using eng::JsonValue;

// Runs each command of the level tool on small fixture levels and compares its status, its JSON or
// report lines and its messages. Levels calls the command in-process with string streams, while
// Tool starts the built executable and sees only its exit status and standard output. Tests that
// write work on a TempLevel, a copy in a folder of its own, so the fixtures stay as they are.
// Moves are written col,row,targetCol,targetRow, and row 0 is the last grid line of a level file.
// The path starts at the source folder, so the working directory does not matter.
const std::string kFixtures = std::string(VANDREL_SOURCE_DIR) + "/tests/tools/fixtures/levels/";

// What one run gave back. The status stays -1 when the built tool could not be started.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    // Output that is not JSON fails the test here, with the text shown, and gives back a null
    // value.
    Json json() const {
        Json parsed = JsonValue::Parse(out);
        EXPECT_TRUE(parsed) << "not JSON: " << out;
        return parsed;
    }
};

Outcome Levels(std::vector<std::string> args) {
    // Must live until RunCommand returns, as it captures only while it exists.
    eng::LogCapture quiet;  // the rule code's own log lines
    std::ostringstream out, err;
    Outcome r;
    r.status = RunCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string Fixture(const std::string& name) { return kFixtures + name; }

// A null list, such as a key missing from the answer, gives an empty vector, so the comparison
// fails with a message instead of a crash.
std::vector<std::string> Strings(const Json& list) {
    std::vector<std::string> texts;
    if (list)
        for (const Json& item : list->Items()) texts.push_back(item->AsString());
    return texts;
}

// A copy of a fixture in a folder of its own, removed with the object.
struct TempLevel {
    fs::path dir;
    fs::path file;
    // The default name 1.txt is of the numbered form that check looks for in a folder. A test that
    // wants a folder without levels passes another name.
    explicit TempLevel(const std::string& fixture, const std::string& name = "1.txt") {
        // Counts the objects of this process. With the process id it gives each its own folder,
        // even when one test holds several.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("levels_cmd_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        file = dir / name;
        fs::copy_file(Fixture(fixture), file);
    }
    ~TempLevel() {
        // The error_code form does not throw, which a destructor must not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file that cannot be read gives an empty text.
    std::string Text() const { return ReadText(file, nullptr).value_or(""); }
};

TEST(LevelsCommands, ShowGivesTheBoardInCellOrder) {
    Outcome r = Levels({"show", Fixture("example.txt")});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    Json o = r.json();
    // Each cell is a pair made from the two digits of its token: 12 becomes [1,2], a person on
    // plain floor, and 20 becomes [2,0], an empty home. The list starts with row 0, so the grid
    // line "12 11 20" comes first although it is last in the file.
    EXPECT_EQ(eng::JsonText(o),
              "{\"cols\":3,\"rows\":2,\"cells\":[[1,2],[1,1],[2,0],[1,0],[1,0],[1,0]],"
              "\"steps\":[\"0,0,2,0\"],\"limitType\":0,\"limit\":10,\"stars\":[1,2,3]}");
}

TEST(LevelsCommands, MovesListsJumpsAndSlidesSorted) {
    Outcome r = Levels({"moves", Fixture("blocks.txt")});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    // The friend block on 0,0 may stop at column 1 or 2, and each stop is a move of its own. The
    // person jumps from 0,1 to 2,1, and the upright block drops from 3,1 to 3,0.
    EXPECT_EQ(Strings(r.json()), (std::vector<std::string>{"0,0,1,0", "0,0,2,0", "0,1,2,1", "3,1,3,0"}));

    // After the jump and the slide down, the vertical block's upper half
    // stops the horizontal block at column 1 and the person can jump back.
    Outcome after = Levels({"moves", Fixture("blocks.txt"), "--after", "0,1,2,1;3,1,3,0"});
    ASSERT_EQ(after.status, kExitOk) << after.err;
    // Each of the two moves made can be taken back, so 2,1,0,1 and 3,0,3,1 are listed. The friend
    // block on 0,0 has lost its second stop.
    EXPECT_EQ(Strings(after.json()),
              (std::vector<std::string>{"0,0,1,0", "2,1,0,1", "3,0,3,1"}));
}

TEST(LevelsCommands, PlayAppliesMovesAndTellsTheWin) {
    Outcome r = Levels({"play", Fixture("early_win.txt"), "0,0,2,0;2,0,4,0"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    Json o = r.json();
    EXPECT_TRUE(eng::JsonGet(o, "won")->AsBool());
    // The winning move is given in the form it was passed in.
    EXPECT_EQ(eng::JsonGet(o, "wonBy")->AsString(), "2,0,4,0");
    EXPECT_EQ(eng::JsonGet(o, "home")->AsInt(), 1);
    // The person started on 0,0 and jumped the obstacles in columns 1 and 3. Its first cell is now
    // bare floor, [1,0], and the home holds it as [2,2].
    EXPECT_EQ(eng::JsonText(eng::JsonGet(o, "cells")), "[[1,0],[1,1],[1,0],[1,1],[2,2]]");

    Outcome half = Levels({"play", Fixture("early_win.txt"), "0,0,2,0"});
    ASSERT_EQ(half.status, kExitOk) << half.err;
    EXPECT_FALSE(eng::JsonGet(half.json(), "won")->AsBool());
    EXPECT_EQ(eng::JsonGet(half.json(), "home")->AsInt(), 0);

    // An empty list is a valid argument and plays no move; the board is judged as it stands.
    Outcome none = Levels({"play", Fixture("example.txt"), ""});
    ASSERT_EQ(none.status, kExitOk) << none.err;
    EXPECT_FALSE(eng::JsonGet(none.json(), "won")->AsBool());

    // A board without people counts as won.
    Outcome empty = Levels({"play", Fixture("no_people.txt"), ""});
    ASSERT_EQ(empty.status, kExitOk) << empty.err;
    EXPECT_TRUE(eng::JsonGet(empty.json(), "won")->AsBool());
}

TEST(LevelsCommands, AnIllegalMoveStopsWithItsIndexAndReason) {
    struct Case {
        const char* moves;
        const char* message;
    };
    // Moves are counted from 1 in the messages. A negative column still reads as a number and is
    // refused as a cell off the board, while a move of three numbers is refused for its form.
    const Case cases[] = {
        {"0,0,1,0", "move 1 (0,0,1,0) is illegal: the person on 0,0 cannot jump to 1,0"},
        // The game stops at the first win: nothing may follow it.
        {"0,0,2,0;1,0,1,1", "move 2 (1,0,1,1) comes after the win: move 1 (0,0,2,0) won the level"},
        {"0,1,2,1", "move 1 (0,1,2,1) is illegal: no piece on 0,1"},
        {"0,0,7,0", "move 1 (0,0,7,0) is illegal: no cell 7,0 on the board"},
        {"-1,0,0,0", "move 1 (-1,0,0,0) is illegal: no cell -1,0 on the board"},
        {"0,0,2", "move 1 \"0,0,2\" is not col,row,targetCol,targetRow"},
    };
    for (const Case& c : cases) {
        Outcome r = Levels({"play", Fixture("example.txt"), c.moves});
        EXPECT_EQ(r.status, kExitFailed) << c.moves;
        // Nothing goes to standard output on a failure, not even the board reached before the bad
        // move.
        EXPECT_EQ(r.out, "") << c.moves;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.moves << ": " << r.err;
    }
    // An upright block is moved by its lower half. Naming the upper one is refused, with the cell
    // to use instead.
    Outcome half = Levels({"play", Fixture("blocks.txt"), "3,2,3,1"});
    EXPECT_EQ(half.status, kExitFailed);
    EXPECT_NE(half.err.find("the upper half on 3,2 moves with its friend block at 3,1"), std::string::npos)
        << half.err;
    // play refuses this second move because the first one wins. Here --after goes on past the win,
    // so the move is judged by the rules and fails for a reason of its own.
    Outcome fixed = Levels({"moves", Fixture("example.txt"), "--after", "0,0,2,0;1,0,1,1"});
    EXPECT_EQ(fixed.status, kExitFailed);
    EXPECT_NE(fixed.err.find("move 2 (1,0,1,1) is illegal: the obstacle on 1,0 never moves"), std::string::npos)
        << fixed.err;
    // The block can slide only as far as column 2 on this board, as the moves command lists.
    Outcome far = Levels({"moves", Fixture("blocks.txt"), "--after", "0,0,3,0"});
    EXPECT_EQ(far.status, kExitFailed);
    EXPECT_NE(far.err.find("the friend block on 0,0 cannot slide to 3,0"), std::string::npos) << far.err;
}

TEST(LevelsCommands, SolveFindsTheShortestSolution) {
    Outcome r = Levels({"solve", Fixture("long_solution.txt")});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    Json o = r.json();
    EXPECT_EQ(eng::JsonGet(o, "moves")->AsInt(), 2);
    EXPECT_EQ(Strings(eng::JsonGet(o, "solution")), (std::vector<std::string>{"0,0,2,0", "2,0,4,0"}));
    // The same moves again as step lines of a level file: 0,0,2,0 as the first step is
    // Step1-0-0-2-0.
    EXPECT_EQ(Strings(eng::JsonGet(o, "steps")), (std::vector<std::string>{"Step1-0-0-2-0", "Step2-2-0-4-0"}));
    // Only a lower bound, so the solver may change how many positions it visits without breaking
    // the test.
    EXPECT_GE(eng::JsonGet(o, "states")->AsInt(), 2);

    // People already at home still need a move: here one away and one back.
    Outcome solved = Levels({"solve", Fixture("solved.txt")});
    ASSERT_EQ(solved.status, kExitOk) << solved.err;
    EXPECT_EQ(Strings(eng::JsonGet(solved.json(), "solution")),
              (std::vector<std::string>{"0,0,2,0", "2,0,0,0"}));

    Outcome none = Levels({"solve", Fixture("unsolvable.txt")});
    EXPECT_EQ(none.status, kExitFailed);
    // The reason goes to the error stream, and standard output stays empty for a caller that
    // expects JSON.
    EXPECT_EQ(none.err, "unsolvable\n");
    EXPECT_EQ(none.out, "");
}

TEST(LevelsCommands, BoardsTheSolverCannotHoldAndTheSearchLimit) {
    // 72 cells: shown and played on the rule code, but not searched.
    Outcome show = Levels({"show", Fixture("big.txt")});
    ASSERT_EQ(show.status, kExitOk) << show.err;
    // 72 cells are more than the 64 the solver can hold, but show and play do not search.
    EXPECT_EQ(eng::JsonGet(show.json(), "cells")->Size(), 72u);
    Outcome play = Levels({"play", Fixture("big.txt"), "0,0,2,0"});
    ASSERT_EQ(play.status, kExitOk) << play.err;
    EXPECT_TRUE(eng::JsonGet(play.json(), "won")->AsBool());
    Outcome solve = Levels({"solve", Fixture("big.txt")});
    EXPECT_EQ(solve.status, kExitFailed);
    EXPECT_EQ(solve.err, "the board has more than 64 cells\n");
    Outcome check = Levels({"check", Fixture("big.txt")});
    EXPECT_EQ(check.status, kExitFailed);
    // check reports the same reason as a FAIL line on standard output, where solve puts it on the
    // error stream.
    EXPECT_EQ(check.out, "FAIL big.txt: the board has more than 64 cells\n");

    // One position is too few for a solution of two moves. Running into the limit is told apart
    // from an unsolvable level.
    Outcome cut = Levels({"solve", Fixture("long_solution.txt"), "--state-limit", "1"});
    EXPECT_EQ(cut.status, kExitFailed);
    EXPECT_EQ(cut.err, "search limit of 1 positions reached\n");
    Outcome cutCheck = Levels({"check", Fixture("long_solution.txt"), "--state-limit", "1"});
    EXPECT_EQ(cutCheck.status, kExitFailed);
    EXPECT_EQ(cutCheck.out, "FAIL long_solution.txt: search limit of 1 positions reached\n");
    // A limit of 0 is wrong usage, not a search that ends at once.
    EXPECT_EQ(Levels({"check", Fixture("example.txt"), "--state-limit", "0"}).status, kExitUsage);
}

TEST(LevelsCommands, SolveWriteStoresTheSolutionAsTheRecorderDoes) {
    TempLevel level("long_solution.txt");
    Outcome r = Levels({"solve", level.file.string(), "--write"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    // The four stored steps are replaced by the two of the shortest solution. SIZE, LIMIT, STARS
    // and the grid stay as they were.
    EXPECT_EQ(level.Text(),
              "Step1-0-0-2-0\r\nStep2-2-0-4-0\r\nSIZE 5/1\r\nLIMIT 0/10\r\nSTARS 2/3/4\r\n12 11 10 11 20\r\n");

    // A file with bare line feeds and no steps keeps its own line endings.
    TempLevel plain("unsolvable.txt");
    std::string before = plain.Text();
    EXPECT_EQ(Levels({"solve", plain.file.string(), "--write"}).status, kExitFailed);
    EXPECT_EQ(plain.Text(), before);  // nothing written without a solution

    TempLevel bare("no_solution.txt");
    ASSERT_EQ(Levels({"solve", bare.file.string(), "--write"}).status, kExitOk);
    // Only the step lines are new, put in front with CRLF; the rest must match the fixture byte
    // for byte.
    EXPECT_EQ(bare.Text(), "Step1-0-0-2-0\r\nStep2-2-0-4-0\r\n" + ReadText(Fixture("no_solution.txt"), nullptr).value());
    // A level just solved passes, since check wants a stored solution that is as short as the
    // shortest.
    EXPECT_EQ(Levels({"check", bare.file.string()}).status, kExitOk);
}

TEST(LevelsCommands, CheckReportsEveryFault) {
    struct Case {
        const char* file;
        // The start of the expected report. It may be cut short, as for grid_before_size.txt,
        // where the end of the message is left open.
        const char* line;
    };
    // One fixture for each fault. A stored solution can fail by being too long, by winning before
    // its last step, by not winning at all or by holding an illegal step, and each has its own
    // message.
    const Case cases[] = {
        {"example.txt", "OK example.txt moves=1 states=1"},
        {"unsolvable.txt", "FAIL unsolvable.txt: unsolvable"},
        {"solved.txt", "FAIL solved.txt: already solved: every person starts at home"},
        {"illegal_step.txt",
         "FAIL illegal_step.txt: stored step 1 (0,0,1,0) is illegal: the person on 0,0 cannot jump to 1,0"},
        {"long_solution.txt", "FAIL long_solution.txt: stored solution has 4 moves, the shortest has 2"},
        {"early_win.txt", "FAIL early_win.txt: stored solution wins after step 2 of 3"},
        {"no_win_solution.txt", "FAIL no_win_solution.txt: stored solution does not win"},
        {"no_solution.txt", "FAIL no_solution.txt: no stored solution"},
        // The game compares its own record with the stored steps as texts.
        {"padded_step.txt",
         "FAIL padded_step.txt: stored step 1 \"0,00,2,0\" is not in the form the game records moves "
         "in (0,0,2,0)"},
        {"short_row.txt", "FAIL short_row.txt: level line 4: row 1 has 2 cells, the board has 3 columns"},
        {"grid_before_size.txt", "FAIL grid_before_size.txt: level line 1: grid line \"12 11 20\" comes before"},
        {"broken_block.txt", "FAIL broken_block.txt: friend block at 1,1 has no right half"},
        {"hole_with_piece.txt", "FAIL hole_with_piece.txt: a piece stands on 0,1, a cell without floor"},
        {"no_people.txt", "FAIL no_people.txt: no person on the board"},
        {"missing.txt", "FAIL missing.txt: cannot read"},
    };
    for (const Case& c : cases) {
        Outcome r = Levels({"check", Fixture(c.file)});
        // The expected status follows from the line itself: OK goes with success, all else with
        // failure.
        bool ok = std::string(c.line).rfind("OK", 0) == 0;
        EXPECT_EQ(r.status, ok ? kExitOk : kExitFailed) << c.file;
        // rfind with position 0 can only match at the start, so this is a test for a prefix.
        EXPECT_EQ(r.out.rfind(c.line, 0), 0u) << c.file << ": " << r.out;
    }
}

TEST(LevelsCommands, CheckWalksFoldersAndFailsIfAnyFails) {
    Outcome set = Levels({"check", Fixture("set")});
    EXPECT_EQ(set.status, kExitOk) << set.out;
    // The reports come in the order of the numbers and name the file without its folder.
    EXPECT_EQ(set.out, "OK 1.txt moves=1 states=1\nOK 2.txt moves=2 states=2\n");

    Outcome mixed = Levels({"check", Fixture("set"), Fixture("unsolvable.txt")});
    EXPECT_EQ(mixed.status, kExitFailed);
    // A failure does not stop the run: the good levels are still reported, and only the status
    // tells that one failed.
    EXPECT_NE(mixed.out.find("OK 2.txt"), std::string::npos);
    EXPECT_NE(mixed.out.find("FAIL unsolvable.txt: unsolvable"), std::string::npos);

    TempLevel empty("example.txt", "level.txt");  // no N.txt in this folder
    Outcome none = Levels({"check", empty.dir.string()});
    // A folder without levels fails, so a mistyped path cannot pass as a clean check.
    EXPECT_EQ(none.status, kExitFailed);
    EXPECT_NE(none.out.find(": no level files"), std::string::npos);
}

TEST(LevelsCommands, StatsPrintsATableOrJson) {
    Outcome table = Levels({"stats", Fixture("set")});
    ASSERT_EQ(table.status, kExitOk) << table.err;
    // Without --json the answer is a table, and its header must be the very start of the output.
    EXPECT_EQ(table.out.rfind("| Level | Size |", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("\n| 1.txt | "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\n| 2.txt | "), std::string::npos) << table.out;

    Outcome json = Levels({"stats", Fixture("example.txt"), "--json"});
    ASSERT_EQ(json.status, kExitOk) << json.err;
    Json list = json.json();
    ASSERT_TRUE(list && list->IsArray() && list->Size() == 1u) << json.out;
    Json one = list->At(0);
    EXPECT_EQ(eng::JsonGet(one, "file")->AsString(), "example.txt");
    EXPECT_EQ(eng::JsonGet(one, "moves")->AsInt(), 1);
    // check reports states=1 for this same file, so the two counts measure different things and
    // cannot stand in for each other.
    EXPECT_EQ(eng::JsonGet(one, "positions")->AsInt(), 2);
    EXPECT_EQ(eng::JsonGet(one, "randomMedian")->AsInt(), 1);
    // Only the presence of these keys is tested; their values are left open.
    for (const char* key : {"solutions", "moveSets", "branching", "firstMoves", "goodFirstMoves", "decoys",
                            "leavesHome", "blockFirst", "score"})
        EXPECT_TRUE(eng::JsonGet(one, key)) << key;

    // Over the limit is said as such, not as a level without solution.
    Outcome big = Levels({"stats", Fixture("long_solution.txt"), "--state-limit", "2"});
    EXPECT_EQ(big.status, kExitFailed);
    EXPECT_NE(big.err.find("more than 2 positions"), std::string::npos) << big.err;
}

TEST(LevelsCommands, CheckRefusesALevelThatIsAnotherTurnedOrMirrored) {
    TempLevel set("example.txt");
    std::string error;
    // 2.txt is 1.txt mirrored; 3.txt differs from 1.txt in one cell.
    ASSERT_TRUE(WriteText(set.dir / "2.txt", "Step1-2-0-0-0\r\nSIZE 3/2\r\n10 10 10\r\n20 11 12\r\n", &error));
    // The middle cell of the upper row is 11 instead of 10. One differing cell earns a warning,
    // and the level still counts as OK.
    ASSERT_TRUE(WriteText(set.dir / "3.txt", "Step1-0-0-2-0\r\nSIZE 3/2\r\n10 11 10\r\n12 11 20\r\n", &error));
    Outcome r = Levels({"check", set.dir.string()});
    EXPECT_EQ(r.status, kExitFailed) << r.out;
    EXPECT_NE(r.out.find("OK 1.txt"), std::string::npos) << r.out;
    // The later file is the one refused; 1.txt keeps its OK.
    EXPECT_NE(r.out.find("FAIL 2.txt: the same board as 1.txt, turned or mirrored"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("WARN 3.txt: differs from 1.txt in only 1 cell"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OK 3.txt"), std::string::npos) << r.out;
}

TEST(LevelsCommands, CheckWarnsAboutTextTheGameIgnores) {
    TempLevel level("example.txt");
    {
        std::string text = level.Text();
        std::string step = "Step1-0-0-2-0";
        // A fifth number on the step and a letter after a grid token. Both are ignored when the
        // level is read, so it keeps its board and solution.
        text.replace(text.find(step), step.size(), step + "-7");
        text.replace(text.find("12 11 20"), 8, "12 11x 20");
        std::string error;
        ASSERT_TRUE(WriteText(level.file, text, &error)) << error;
    }
    Outcome r = Levels({"check", level.file.string()});
    // Warnings leave the status alone; only a FAIL line changes it.
    EXPECT_EQ(r.status, kExitOk) << r.out;
    EXPECT_NE(r.out.find("WARN 1.txt: line 1: step \"Step1-0-0-2-0-7\" has more than four numbers"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("WARN 1.txt: line 6: token \"11x\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OK 1.txt"), std::string::npos) << r.out;
}

TEST(LevelsCommands, AByteOrderMarkIsReadAndKeptInFront) {
    TempLevel level("example.txt");
    std::string error;
    // These three bytes are the UTF-8 byte order mark, put before the first step line, where they
    // could spoil its reading.
    ASSERT_TRUE(WriteText(level.file, "\xEF\xBB\xBF" + level.Text(), &error)) << error;
    EXPECT_EQ(Levels({"check", level.file.string()}).status, kExitOk);
    Outcome solved = Levels({"solve", level.file.string(), "--write"});
    ASSERT_EQ(solved.status, kExitOk) << solved.err;
    // New step lines go in behind the mark. Put before it, they would leave it in the middle of
    // the text.
    EXPECT_EQ(level.Text().rfind("\xEF\xBB\xBFStep1-0-0-2-0\r\nSIZE", 0), 0u) << level.Text();
    EXPECT_EQ(Levels({"check", level.file.string()}).status, kExitOk);
}

TEST(LevelsCommands, BoardsBeyondTheToolsAreRefusedAtOnce) {
    // A well-formed row of 30,000 people: refused before its moves are listed.
    TempLevel level("example.txt");
    // A board of 30000 columns and 1 row, far beyond the 64 columns allowed, though each token on
    // it is valid.
    std::string text = "SIZE 30000/1\n";
    // A space goes before each token but the first, so the row has exactly 30000 cells.
    for (int i = 0; i < 30000; ++i) text += i ? " 12" : "12";
    std::string error;
    ASSERT_TRUE(WriteText(level.file, text + "\n", &error)) << error;
    for (const char* command : {"moves", "show", "play"}) {
        std::vector<std::string> args{command, level.file.string()};
        // play also needs a list of moves. Without it the run would end as wrong usage before the
        // board is looked at.
        if (std::string(command) == "play") args.push_back("");
        Outcome r = Levels(args);
        EXPECT_EQ(r.status, kExitFailed) << command;
        EXPECT_NE(r.err.find("the level tools take at most 64 columns and 64 rows"), std::string::npos)
            << command << ": " << r.err;
    }
}

TEST(LevelsCommands, LoadFailuresAndBadUsage) {
    Outcome missing = Levels({"show", Fixture("missing.txt")});
    // A level that cannot be loaded is a failure, not wrong usage; the command line itself was in
    // order.
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    Outcome malformed = Levels({"moves", Fixture("short_row.txt")});
    EXPECT_EQ(malformed.status, kExitFailed);
    EXPECT_NE(malformed.err.find("row 1 has 2 cells"), std::string::npos);

    // Each of these is refused before any work is done. 9 by 8 gives 72 cells, over the solver's
    // 64. 3000000000 does not fit a signed 32-bit int, and obstacles and holes each fit one while
    // their sum does not.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"dance"},
        {"show"},
        {"show", "a.txt", "b.txt"},
        {"play", Fixture("example.txt")},
        {"moves", Fixture("example.txt"), "--after"},
        {"solve", Fixture("example.txt"), "--fast"},
        {"check"},
        {"generate", "--people", "0"},
        {"generate", "--cols", "many"},
        {"generate", "--cols", "9", "--rows", "8"},
        // Sizes and counts too large for the board's arithmetic.
        {"generate", "--cols", "100000", "--rows", "100000"},
        {"generate", "--cols", "99999999999", "--rows", "2"},
        {"generate", "--people", "3000000000"},
        {"generate", "--obstacles", "2147483647", "--holes", "2147483647"},
    };
    for (const auto& args : usage) {
        Outcome r = Levels(args);
        // The first case has no arguments at all, so args[0] may not be read for it.
        EXPECT_EQ(r.status, kExitUsage) << (args.empty() ? "(nothing)" : args[0]);
        EXPECT_NE(r.err.find("usage: vandrel-levels"), std::string::npos);
    }
}

TEST(LevelsCommands, GenerateWritesLevelsThatPassTheCheck) {
    TempLevel place("example.txt");
    fs::path out = place.dir / "made";
    // With --first 7 and --count 2 the files are 7.txt and 8.txt. The folder "made" does not exist
    // yet and is created by the command.
    Outcome r = Levels({"generate", "--seed", "5", "--cols", "4", "--rows", "5", "--people", "2", "--obstacles", "3",
                    "--min-moves", "3", "--count", "2", "--out", out.string(), "--first", "7"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    Json list = r.json();
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_GE(eng::JsonGet(list->At(0), "moves")->AsInt(), 3);
    EXPECT_TRUE(fs::exists(out / "7.txt"));
    EXPECT_TRUE(fs::exists(out / "8.txt"));
    // What generate writes has to pass check, so each level carries its own shortest solution and
    // the two are not the same board turned or mirrored.
    Outcome check = Levels({"check", out.string()});
    EXPECT_EQ(check.status, kExitOk) << check.out;

    // Without a folder the texts come on stdout.
    Outcome printed = Levels({"generate", "--seed", "5", "--cols", "4", "--rows", "5", "--people", "2",
                          "--obstacles", "3", "--min-moves", "3"});
    ASSERT_EQ(printed.status, kExitOk) << printed.err;
    // The same seed and settings must give the same first level, so the printed text equals 7.txt
    // although that run made two levels.
    EXPECT_EQ(eng::JsonGet(printed.json()->At(0), "text")->AsString(), ReadText(out / "7.txt", nullptr).value());

    // One person on six cells without obstacles cannot give a level of 40 moves. The limit on
    // attempts makes the command give up instead of searching on.
    Outcome impossible = Levels({"generate", "--cols", "3", "--rows", "2", "--people", "1", "--obstacles", "0",
                             "--min-moves", "40", "--attempts", "5"});
    EXPECT_EQ(impossible.status, kExitFailed);
    EXPECT_NE(impossible.err.find("no level found in 5 attempts"), std::string::npos);
}

// The built tool itself: its exit statuses and its streams.
Outcome Tool(const std::string& args) {
    // The error stream is thrown away, so err stays empty in this Outcome and a test can look only
    // at the status and the output.
    std::string command = std::string(VANDREL_TOOLS_DIR) + "/levels/vandrel-levels " + args + " 2>/dev/null";
    Outcome r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    int status = ::pclose(pipe);
    // pclose returns a wait status; the exit status is taken from it, and a tool that did not exit
    // normally counts as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(LevelsCommands, TheToolExitsWithTheStatusOfItsCommand) {
    Outcome show = Tool("show " + Fixture("example.txt"));
    // Plain numbers instead of the kExit constants, because scripts that call the tool depend on
    // these values: 0 for done, 1 for failed and 2 for wrong usage.
    EXPECT_EQ(show.status, 0);
    EXPECT_TRUE(JsonValue::Parse(show.out));
    EXPECT_EQ(Tool("check " + Fixture("set")).status, 0);
    EXPECT_EQ(Tool("solve " + Fixture("unsolvable.txt")).status, 1);
    EXPECT_EQ(Tool("play " + Fixture("example.txt") + " 1,1,1,1").status, 1);
    EXPECT_EQ(Tool("frobnicate").status, 2);
}

}  // namespace
}  // namespace levels
