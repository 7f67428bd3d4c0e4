// The level generator: what it makes follows its options, passes the check,
// and the same seed makes the same levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tools/levels/CellCodes.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/PackedBoard.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Symmetry.h"

namespace levels {
namespace {

int CountOf(const Grid& g, int occupant) {
    int n = 0;
    // The comparison counts as 1 or 0, so each matching cell adds one.
    for (int o : g.occupant) n += o == occupant;
    return n;
}

// Floor and occupant are separate values of a cell, so a home with a person on it counts here and
// in CountOf as well.
int FloorsOf(const Grid& g, int floor) {
    int n = 0;
    for (int f : g.floor) n += f == floor;
    return n;
}

TEST(LevelsGenerator, LevelsFollowTheirOptionsAndPassTheCheck) {
    eng::LogCapture quiet;
    struct Case {
        const char* name;
        GenerateOptions options;
    };
    auto make = [](int cols, int rows, int people, int across, int upright, int obstacles, int holes, int extra,
                   int min, int max) {
        // The seed comes from the case's own numbers, so a failure repeats on the next run. For
        // "plain" it is 4000 + 400 + 20 + 2 = 4422, and the other cases get 5524, 5523 and 4523.
        return GenerateOptions{.seed = static_cast<std::uint64_t>(cols * 1000 + rows * 100 + people * 10 + min),
                               .cols = cols,
                               .rows = rows,
                               .people = people,
                               .across = across,
                               .upright = upright,
                               .obstacles = obstacles,
                               .holes = holes,
                               .extraHomes = extra,
                               .minMoves = min,
                               .maxMoves = max,
                               .count = 2};
    };
    const Case cases[] = {
        {"plain", make(4, 4, 2, 0, 0, 3, 0, 0, 2, 4)},
        {"blocks of both kinds", make(5, 5, 2, 1, 1, 3, 0, 0, 4, 8)},
        {"holes", make(5, 5, 2, 0, 0, 4, 4, 0, 3, 6)},
        {"spare homes", make(4, 5, 2, 0, 0, 3, 0, 2, 3, 6)},
    };
    for (const Case& c : cases) {
        const GenerateOptions& o = c.options;
        std::vector<Candidate> found = Generate(o);
        // Stops the test if a level is missing, because found[0] and found[1] are read after the
        // loop.
        ASSERT_EQ(found.size(), 2u) << c.name;
        for (const Candidate& level : found) {
            EXPECT_EQ(level.grid.cols, o.cols) << c.name;
            EXPECT_EQ(level.grid.rows, o.rows) << c.name;
            EXPECT_EQ(CountOf(level.grid, kPerson), o.people) << c.name;
            EXPECT_EQ(CountOf(level.grid, kAcross), o.across) << c.name;
            EXPECT_EQ(CountOf(level.grid, kUpright), o.upright) << c.name;
            EXPECT_EQ(CountOf(level.grid, kObstacle), o.obstacles) << c.name;
            EXPECT_EQ(FloorsOf(level.grid, kFloorNone), o.holes) << c.name;
            // Each person has a home and the extra ones come on top: "spare homes" has 2 + 2 = 4
            // homes for two people.
            EXPECT_EQ(FloorsOf(level.grid, kFloorHome), o.people + o.extraHomes) << c.name;
            int moves = static_cast<int>(level.solution.size());
            EXPECT_GE(moves, o.minMoves) << c.name;
            EXPECT_LE(moves, o.maxMoves) << c.name;

            // The check starts from the level's text, not from its grid, so a mistake in writing
            // the text shows up here. Its move count must also match the length of the stored
            // solution.
            CheckResult check = CheckLevel(level.text);
            EXPECT_TRUE(check.ok) << c.name << ": " << check.reason << "\n" << level.text;
            EXPECT_EQ(check.moves, moves) << c.name;

            // The stored solution keeps off the holes and moves the blocks.
            auto board = PackedBoard::From(level.grid);
            ASSERT_TRUE(board);
            // The solution is replayed from the start position; s holds the position before each
            // move.
            PackedBoard::State s = board->Start();
            bool slidAcross = false, slidUpright = false;
            for (const Move& m : level.solution) {
                // Cells are numbered row by row, one bit each: column 2 of row 1 on a board 5 wide
                // is bit 7. The 1 has to be 64 bits wide, as a board may have up to 64 cells and
                // shifting a plain int that far is undefined.
                std::uint64_t bit = std::uint64_t{1} << (m.col + m.row * o.cols);
                // The blocks are looked up before Apply, while the moving piece is still on the
                // cell the move starts from. Afterwards that bit would no longer tell which kind
                // of piece moved.
                slidAcross = slidAcross || (s.across & bit);
                slidUpright = slidUpright || (s.upright & bit);
                s = board->Apply(s, m);
                EXPECT_EQ(board->Occupied(s) & board->HoleMask(), 0u) << c.name;
            }
            // Works both ways: a kind of block that was asked for must move at least once in the
            // solution, and without such blocks the flag has to stay false.
            EXPECT_EQ(slidAcross, o.across > 0) << c.name;
            EXPECT_EQ(slidUpright, o.upright > 0) << c.name;
        }
        EXPECT_NE(found[0].grid, found[1].grid) << c.name << ": two levels of one layout";
    }
}

TEST(LevelsGenerator, TheSameSeedMakesTheSameLevels) {
    GenerateOptions o{.seed = 42, .people = 3, .across = 1, .minMoves = 4, .count = 3, .pool = 5};
    std::vector<Candidate> a = Generate(o);
    std::vector<Candidate> b = Generate(o);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].text, b[i].text);
    // Only the seed differs from the runs above, so a different first level can come from nothing
    // else.
    o.seed = 43;
    EXPECT_NE(Generate(o)[0].text, a[0].text);
}

TEST(LevelsGenerator, ThePoolKeepsTheLevelsWithTheHighestScore) {
    // This run returns eight levels. The second run has the same seed and a pool of eight but
    // returns two, so its levels can be looked up among these.
    GenerateOptions o{.seed = 9, .people = 2, .minMoves = 3, .count = 8};
    std::vector<Candidate> all = Generate(o);
    ASSERT_EQ(all.size(), 8u);
    o.count = 2;
    o.pool = 8;
    std::vector<Candidate> kept = Generate(o);
    ASSERT_EQ(kept.size(), 2u);
    std::vector<double> scores;
    for (const Candidate& c : all) scores.push_back(c.stats.score);
    // Sorting through reverse iterators puts the highest score first.
    std::sort(scores.rbegin(), scores.rend());
    // The sums are compared because the kept levels come in the order they were found, so either
    // of them may have the higher score.
    EXPECT_DOUBLE_EQ(kept[0].stats.score + kept[1].stats.score, scores[0] + scores[1]);
    // Kept in the order they were found.
    auto position = [&all](const Candidate& c) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].text == c.text) return static_cast<int>(i);
        // -1 marks a level that the first run did not make.
        return -1;
    };
    // Together with the next line this covers both levels: if the first is at 0 or later and the
    // second comes after it, neither can be -1.
    EXPECT_GE(position(kept[0]), 0);
    EXPECT_LT(position(kept[0]), position(kept[1]));
}

TEST(LevelsGenerator, CuratedLevelsNeedTheirIdeaAndStayApart) {
    eng::LogCapture quiet;
    struct Case {
        const char* name;
        GenerateOptions::Idea idea;
        int across;
    };
    const Case cases[] = {
        {"leave a home", GenerateOptions::Idea::LeaveHome, 0},
        {"block first", GenerateOptions::Idea::BlockFirst, 1},
    };
    for (const Case& c : cases) {
        GenerateOptions o{.seed = 3, .cols = 4, .rows = 4, .people = 2, .across = c.across, .obstacles = 3,
                          .minMoves = 3, .maxMoves = 6, .count = 2, .attempts = 2000};
        o.idea = c.idea;
        std::vector<Candidate> found = Generate(o);
        ASSERT_EQ(found.size(), 2u) << c.name;
        for (const Candidate& level : found) {
            EXPECT_TRUE(CheckLevel(level.text).ok) << c.name;
            // Each idea has its own flag in the stats, so the case decides which one is read.
            const bool shows = c.idea == GenerateOptions::Idea::LeaveHome ? level.stats.leavesHome
                                                                            : level.stats.blockFirst;
            EXPECT_TRUE(shows) << c.name << "\n" << level.text;
            // The limit grows with the number of move sets: if maxReorderings were 4, a level with
            // 2 move sets could have at most 8 solutions.
            EXPECT_LE(level.stats.solutions, o.maxReorderings * static_cast<double>(level.stats.moveSets)) << c.name;
        }
        // The distance has to be greater than nearCells; a distance equal to it still counts as
        // too near.
        EXPECT_GT(BoardDistance(found[0].grid, found[1].grid), o.nearCells) << c.name;
    }
    // Told to avoid a level and its turned and mirrored copies, the generator
    // makes another one from the same seed.
    GenerateOptions o{.seed = 11, .cols = 4, .rows = 4, .people = 2, .obstacles = 3, .minMoves = 3};
    std::vector<Candidate> first = Generate(o);
    ASSERT_EQ(first.size(), 1u);
    // The list holds only a transformed copy, so looking for an equal grid would not be enough to
    // rule out the first level. The distance below is measured to the untransformed grid.
    o.avoid = {Transformed(first[0].grid, 1, true)};
    std::vector<Candidate> other = Generate(o);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_GT(BoardDistance(other[0].grid, first[0].grid), o.nearCells);
}

// The replay in the first test follows only the stored solution; here the question covers every
// position that can be reached from the start.
TEST(LevelsGenerator, NoReachablePositionPutsAPieceOnAHole) {
    GenerateOptions o{.seed = 5, .cols = 5, .rows = 5, .people = 2, .obstacles = 3, .holes = 3, .minMoves = 3,
                      .count = 3, .attempts = 3000};
    std::vector<Candidate> found = Generate(o);
    ASSERT_EQ(found.size(), 3u);
    for (const Candidate& level : found) {
        auto board = PackedBoard::From(level.grid);
        ASSERT_TRUE(board);
        // -1 means that no hole is ever reached.
        EXPECT_EQ(FirstHoleReached(*board), -1) << level.text;
    }
}

TEST(LevelsGenerator, RefusesOptionsThatCannotMakeALevel) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(GenerateOptions&);
        const char* fault;
    };
    // Each case breaks one rule and names a piece of the message it expects. "too big" has 9 * 8 =
    // 72 cells, and "crowded" leaves 2 of its 9 cells after the obstacles.
    const Case cases[] = {
        {"too big", [](GenerateOptions& o) { o.cols = 9; o.rows = 8; }, "at most 64 cells"},
        {"too small", [](GenerateOptions& o) { o.cols = 1; }, "at least 2 columns"},
        {"nobody", [](GenerateOptions& o) { o.people = 0; }, "at least one person"},
        {"crowded", [](GenerateOptions& o) { o.cols = 3; o.rows = 3; o.obstacles = 7; }, "free cell"},
        {"empty range", [](GenerateOptions& o) { o.minMoves = 5; o.maxMoves = 4; }, "range"},
        {"no moves", [](GenerateOptions& o) { o.minMoves = 0; }, "range"},
        // Values whose products and sums do not fit an int.
        {"huge board", [](GenerateOptions& o) { o.cols = 100000; o.rows = 100000; }, "at most 64 cells"},
        {"huge counts",
         [](GenerateOptions& o) {
             // The largest 32-bit int: adding even one person to it in int arithmetic would
             // overflow, and a wrapped negative sum could pass for a board with room to spare.
             o.obstacles = 2147483647;
             o.holes = 2147483647;
             o.across = 2147483647;
         },
         "free cell"},
    };
    for (const Case& c : cases) {
        // Every case starts from fresh defaults, so no change carries over to the next.
        GenerateOptions o;
        c.change(o);
        EXPECT_NE(OptionsFault(o).find(c.fault), std::string::npos) << c.name << ": " << OptionsFault(o);
        // Generate has to refuse by itself, with an empty list, even when the caller has not asked
        // OptionsFault first.
        EXPECT_TRUE(Generate(o).empty()) << c.name;
    }
    // Empty text means no fault. As the defaults pass, each refusal above comes from the fields
    // its case changed.
    EXPECT_EQ(OptionsFault(GenerateOptions{}), "");
}

}  // namespace
}  // namespace levels
