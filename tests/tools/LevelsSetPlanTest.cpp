// The shipped set measured as `vandrel-levels stats` shows it: after the
// teaching levels a short bridge of levels that combine two ideas, a second
// half whose levels need a plan, breathers clearly easier than their
// neighbours, a finale among the hardest with one way through, and the
// score climbing through every tenth of the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Json.h"
#include "tests/support/RunCommand.h"

namespace levels {
namespace {

const std::string kLevels = std::string(VANDREL_SOURCE_DIR) + "/data/Resources/Levels";

// The teaching levels, the bridge after them and the breathers, by number.
constexpr int kTeaching = 10;
constexpr int kBridgeFirst = 11;
constexpr int kBridgeLast = 15;
constexpr int kPlanned = 61;  // from here on every level needs a plan
const std::set<int> kBreathers = {25, 35, 45, 55, 65, 75, 85, 95, 105, 115};
// How much easier than both neighbours a breather is, in score points.
constexpr double kBreatherGap = 1.5;

struct Measured {
    int number = 0;
    int moves = 0, people = 0, homes = 0, holes = 0, blocks = 0, startHome = 0;
    int firstMoves = 0, decoyFirstMoves = 0;
    double solutions = 0;
    int moveSets = 0;
    bool leavesHome = false, blockFirst = false;
    double score = 0;
};

std::vector<Measured> MeasureSet() {
    std::string out;
    const std::string command = std::string(VANDREL_TOOLS_DIR) + "/levels/vandrel-levels stats " + kLevels + " --json";
    EXPECT_EQ(test_support::RunCommand(command, &out), 0);
    eng::Json list = eng::JsonValue::Parse(out);
    std::vector<Measured> set;
    if (!list || !list->IsArray()) {
        ADD_FAILURE() << "stats printed no JSON list: " << out.substr(0, 200);
        return set;
    }
    for (const eng::Json& item : list->Items()) {
        auto number = [&](const char* key) { return eng::JsonGet(item, key)->AsNumber(); };
        auto flag = [&](const char* key) { return eng::JsonGet(item, key)->AsBool(); };
        Measured m;
        m.number = std::stoi(eng::JsonGet(item, "file")->AsString());
        m.moves = static_cast<int>(number("moves"));
        m.people = static_cast<int>(number("people"));
        m.homes = static_cast<int>(number("homes"));
        m.holes = static_cast<int>(number("holes"));
        m.blocks = static_cast<int>(number("blocks"));
        m.startHome = static_cast<int>(number("startHome"));
        m.firstMoves = static_cast<int>(number("firstMoves"));
        m.decoyFirstMoves = static_cast<int>(number("decoyFirstMoves"));
        m.solutions = number("solutions");
        m.moveSets = static_cast<int>(number("moveSets"));
        m.leavesHome = flag("leavesHome");
        m.blockFirst = flag("blockFirst");
        m.score = number("score");
        set.push_back(m);
    }
    return set;
}

// Measured once (the random player makes it the slow part) for all checks.
const std::vector<Measured>& Set() {
    static const std::vector<Measured> set = MeasureSet();
    return set;
}

const Measured& Level(int number) { return Set()[static_cast<std::size_t>(number - 1)]; }

void FromTheThirdLevelOnThePlayerChoosesTheFirstMove() {
    for (const Measured& m : Set()) {
        EXPECT_EQ(m.number, &m - Set().data() + 1);
        if (m.number >= 3) {
            EXPECT_GE(m.firstMoves, 2) << m.number << ": a single legal first move";
        }
    }
}

void TheBridgeCombinesTwoIdeasInAFewMovesWithATemptingStart() {
    for (int n = kBridgeFirst; n <= kBridgeLast; ++n) {
        const Measured& m = Level(n);
        EXPECT_GE(m.moves, 4) << n;
        EXPECT_LE(m.moves, 6) << n;
        EXPECT_GE(m.decoyFirstMoves, 1) << n << ": no tempting wrong first move";
        const int ideas = (m.people >= 2) + (m.blocks > 0) + (m.holes > 0) + m.leavesHome + m.blockFirst;
        EXPECT_GE(ideas, 2) << n;
    }
}

void TheSecondHalfNeedsAPlan() {
    int singleSet = 0, fewSolutions = 0, withHoles = 0, extraHomes = 0, swaps = 0;
    for (int n = kPlanned; n <= 120; ++n) {
        const Measured& m = Level(n);
        singleSet += m.moveSets == 1;
        fewSolutions += m.solutions <= 3;
        withHoles += m.holes > 0;
        extraHomes += m.homes > m.people;
        swaps += m.startHome >= 2 && m.leavesHome;
        EXPECT_GE(m.decoyFirstMoves, 1) << n << ": no decoy first move";
    }
    const int levels = 120 - kPlanned + 1;
    EXPECT_GE(2 * singleSet, levels) << "levels with a single set of moves";
    EXPECT_GE(2 * fewSolutions, levels) << "levels with at most three shortest solutions";
    // Themes for variety.
    EXPECT_GE(withHoles, 3) << "late levels with holes";
    EXPECT_GE(extraHomes, 3) << "late levels with more homes than people";
    EXPECT_GE(swaps, 3) << "late levels whose people start at home and must swap";
    // The last twenty are long.
    std::vector<int> last;
    for (int n = 101; n <= 120; ++n) last.push_back(Level(n).moves);
    std::sort(last.begin(), last.end());
    EXPECT_GE((last[9] + last[10]) / 2.0, 20.0) << "median moves of the last twenty";
}

void BreathersAreClearlyEasierThanBothNeighbours() {
    for (int n : kBreathers) {
        const double neighbours = std::min(Level(n - 1).score, Level(n + 1).score);
        // Scores have one decimal: a gap of exactly 1.5 counts.
        EXPECT_LE(Level(n).score, neighbours - kBreatherGap + 1e-6) << "breather " << n;
    }
}

void TheFinaleIsAmongTheFiveHardestWithOneWayThrough() {
    const Measured& finale = Set().back();
    EXPECT_EQ(finale.solutions, 1);
    int harder = 0;
    for (const Measured& m : Set()) harder += m.score > finale.score;
    EXPECT_LT(harder, 5);
}

void TheScoreRisesThroughEveryTenthButAtTheBreathers() {
    // The teaching levels keep the order of their ideas; from the bridge on
    // every level that is not a breather scores at least the one before it
    // that is not either.
    const std::size_t tenth = Set().size() / 10;
    for (std::size_t start = 0; start < Set().size(); start += tenth) {
        const Measured* previous = nullptr;
        for (std::size_t i = start; i < start + tenth; ++i) {
            const Measured& m = Set()[i];
            if (m.number <= kTeaching || kBreathers.count(m.number)) continue;
            if (previous) {
                EXPECT_GE(m.score, previous->score) << m.number << " after " << previous->number;
            }
            previous = &m;
        }
    }
}

// One test, so that the set is measured once: each check names what fails.
TEST(LevelsSetPlan, TheShippedSetMeetsItsTargets) {
    ASSERT_EQ(Set().size(), 120u);
    FromTheThirdLevelOnThePlayerChoosesTheFirstMove();
    TheBridgeCombinesTwoIdeasInAFewMovesWithATemptingStart();
    TheSecondHalfNeedsAPlan();
    BreathersAreClearlyEasierThanBothNeighbours();
    TheFinaleIsAmongTheFiveHardestWithOneWayThrough();
    TheScoreRisesThroughEveryTenthButAtTheBreathers();
}

}  // namespace
}  // namespace levels
