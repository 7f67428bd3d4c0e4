// The board model: reading level texts, cell queries and applying slides.
#include "puzzle/MapManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "tests/puzzle/BoardFixture.h"

using board_test::Grid;
using board_test::Level;
using board_test::Load;

namespace {

// Grid tokens pair a floor digit with an occupant digit: 12 is a person on normal floor, 11 an
// obstacle, 20 an empty home. The last grid line is row 0, so the step from (0,0) to (2,0) takes
// the person home.
const char* const kExample[] = {"Step1-0-0-2-0", "SIZE 3/2", "LIMIT 0/10", "STARS 1/2/3",
                                "10 10 10",      "12 11 20"};

// The ending also follows the last line, so an ending of several line breaks puts empty lines
// between the lines and after them.
std::string ExampleText(const std::string& eol) {
    std::string text;
    for (const char* line : kExample) text += std::string(line) + eol;
    return text;
}

// ---------------------------------------------------------------- reading

TEST(MapManagerLevelText, ReadsTheExampleLevel) {
    eng::LogCapture log;
    MapManager map;
    map.SetMapData(ExampleText("\n"));

    EXPECT_EQ(map.maxCols, 3);
    EXPECT_EQ(map.maxRows, 2);
    ASSERT_TRUE(map.GetMapData());
    ASSERT_EQ(map.GetMapData()->size(), 6u);
    // Grid writes the top row first and joins rows with "/", so its result reads in the same order
    // as the level text.
    EXPECT_EQ(Grid(map), "10 10 10/12 11 20");
    // The first number of LIMIT picks the kind, 0 for MOVES and 1 for TIME; the second is the
    // amount.
    EXPECT_EQ(map.limitType, LIMIT::MOVES);
    EXPECT_EQ(map.limit, 10);
    EXPECT_EQ(map.star1, 1);
    EXPECT_EQ(map.star2, 2);
    EXPECT_EQ(map.star3, 3);
    // The label up to the first dash is dropped and the four numbers are joined with commas.
    EXPECT_EQ(map.TipStepList, std::vector<std::string>{"0,0,2,0"});
    EXPECT_TRUE(map.GetMapErrors().empty());
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());

    // Every cell knows its place: element col + row * maxCols.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // The bottom row comes first in the list: (0,0) is element 0 and stands on the last
            // grid line, while (2,1) is element 2 + 1 * 3 = 5 and ends the first grid line.
            SquarePtr cell = (*map.GetMapData())[col + row * 3];
            EXPECT_EQ(cell->col, col);
            EXPECT_EQ(cell->row, row);
            EXPECT_EQ(map.GetData(col, row), cell);
            // Loading sets floors and occupants but no nodes; those stay unset until something
            // attaches them, as the swap tests do by hand.
            EXPECT_FALSE(cell->obsItem);
            EXPECT_FALSE(cell->floorItem);
        }
    EXPECT_EQ(map.GetData(0, 0)->obstacle, ObsType::PEOPLE);
    EXPECT_EQ(map.GetData(2, 0)->floor, FloorType::HOME);
}

TEST(MapManagerLevelText, EmptyLinesAndCarriageReturnsReadTheSame) {
    MapManager plain;
    plain.SetMapData(ExampleText("\n"));

    // A carriage return stays on the last token of its line. "20\r" still reads as 20 because just
    // the first two characters count, and the numbers of the other lines must tolerate it as well.
    const std::string variants[] = {ExampleText("\r\n"), ExampleText("\n\n\n"),
                                    "\n\n" + ExampleText("\r\n\n"), ExampleText("\n") + "\n\n"};
    for (const std::string& text : variants) {
        SCOPED_TRACE(text);
        MapManager map;
        map.SetMapData(text);
        EXPECT_EQ(Grid(map), Grid(plain));
        EXPECT_EQ(map.TipStepList, plain.TipStepList);
        EXPECT_EQ(map.limit, plain.limit);
        EXPECT_EQ(map.star3, plain.star3);
        // The message is built only when the check fails, which means the list has an entry, so
        // front() is valid there.
        EXPECT_TRUE(map.GetMapErrors().empty()) << map.GetMapErrors().front();
    }
}

TEST(MapManagerLevelText, GridLinesRunFromTheTopRowDown) {
    MapManager map;
    // Six different occupants make a flip of either axis visible: 11 to 13 belong to row 1 and 14
    // to 16 to row 0.
    Load(map, {"SIZE 3/2", "11 12 13", "14 15 16"});
    EXPECT_EQ(map.GetData(0, 1)->obstacle, ObsType::OBS);
    EXPECT_EQ(map.GetData(2, 1)->obstacle, ObsType::FRIEND1_2);
    EXPECT_EQ(map.GetData(0, 0)->obstacle, ObsType::FRIEND2_1);
    EXPECT_EQ(map.GetData(2, 0)->obstacle, ObsType::FRIEND_RIGHT);
}

TEST(MapManagerLevelText, TokensReadOnlyTheirFirstTwoDigitsAndKeepUnknownValues) {
    MapManager map;
    Load(map, {"SIZE 3/1", "129 10abc 97"});
    EXPECT_TRUE(map.GetMapErrors().empty());
    EXPECT_EQ(Grid(map), "12 10 97");
    // Digits without a named floor or occupant are stored as they are, so code that switches on
    // these enums must cope with values such as 9 and 7.
    EXPECT_EQ(static_cast<int>(map.GetData(2, 0)->floor), 9);
    EXPECT_EQ(static_cast<int>(map.GetData(2, 0)->obstacle), 7);
}

TEST(MapManagerLevelText, StepLinesKeepFileOrderWhateverTheirNumbers) {
    MapManager map;
    // Whatever stands between "Step" and the first dash is ignored, be it a number or the "s" of
    // "Steps". Step lines amid the grid take up no row, so the three grid lines still fill rows 2,
    // 1 and 0.
    Load(map, {"Step12-3-0-3-2", "SIZE 4/3", "10 10 10 10", "Step1-0-0-2-0", "10 10 10 10",
               "12 11 20 10", "Step7-1-1-1-2", "Steps-9-8-7-6"});
    EXPECT_EQ(map.TipStepList,
              (std::vector<std::string>{"3,0,3,2", "0,0,2,0", "1,1,1,2", "9,8,7,6"}));
    EXPECT_EQ(Grid(map), "10 10 10 10/10 10 10 10/12 11 20 10");
    EXPECT_TRUE(map.GetMapErrors().empty());

    // Without any step line the solution is an empty list, which is not an authoring error.
    MapManager none;
    Load(none, {"SIZE 1/1", "12"});
    EXPECT_TRUE(none.TipStepList.empty());
}

TEST(MapManagerLevelText, TheFirstMatchingLineKindDecides) {
    MapManager map;
    // "SIZE"/"LIMIT"/"STARS" need their space; "Step" does not.
    Load(map, {"SIZE 2/2", "LIMIT 1/30", "STARS 4/5/6", "Step2-1-1-0-1", "12 20", "20 12"});
    EXPECT_EQ(map.limitType, LIMIT::TIME);
    EXPECT_EQ(map.limit, 30);
    EXPECT_EQ(map.star1, 4);
    EXPECT_EQ(map.star3, 6);
    EXPECT_EQ(map.TipStepList, std::vector<std::string>{"1,1,0,1"});
    EXPECT_EQ(Grid(map), "12 20/20 12");
}

TEST(MapManagerLevelText, EveryLoadMakesFreshCellsAndAFreshSolution) {
    MapManager map;
    Load(map, {"Step1-0-0-2-0", "SIZE 3/1", "12 11 20"});
    // A cell kept across a load belongs to the former board. Afterwards (0,0) is another object,
    // so code that holds cells must look them up again.
    SquarePtr old = map.GetData(0, 0);
    Load(map, {"SIZE 2/2", "10 10", "20 12"});
    EXPECT_EQ(map.maxCols, 2);
    EXPECT_EQ(map.maxRows, 2);
    EXPECT_NE(map.GetData(0, 0), old);
    EXPECT_TRUE(map.TipStepList.empty());
    EXPECT_EQ(Grid(map), "10 10/20 12");
}

// Authoring errors: each is logged with its line and skipped; nothing is
// written outside the board and well-formed parts still load.
struct MalformedCase {
    // The name becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    std::string error;  // one of the reported lines
    std::string grid;   // the board afterwards ("" when there is none)
    // The solution expected after the load: good step lines survive errors elsewhere in the text.
    std::vector<std::string> steps;
};

class MapManagerMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MapManagerMalformed, IsReportedAndSkipped) {
    const MalformedCase& c = GetParam();
    eng::LogCapture log;
    MapManager map;
    map.SetMapData(c.text);

    const auto& errors = map.GetMapErrors();
    // One text can cause several errors, so the expected one is searched for instead of being
    // compared with the first.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
        << "reported: " << ::testing::PrintToString(errors);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, c.error));
    // The log and the list must agree in content and order: an error put in just one of them fails
    // here.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error), errors);
    EXPECT_EQ(Grid(map), c.grid);
    EXPECT_EQ(map.TipStepList, c.steps);
    if (c.grid.empty()) {
        EXPECT_EQ(map.GetPeopleCount(), 0);
    }
}

// A bad token keeps its column: in "12 1 20" the middle cell stays 10 and 20 still lands in column
// 2. A line of spaces uses up a row, which makes "11 11" one too many, whereas a grid line before
// the size line uses up none. A second size line starts the rows afresh. In SizeHuge the product
// is 10000000000, too big for 32 bits, so the cell limit must be checked without overflowing. A
// size that cannot be used leaves no board.
INSTANTIATE_TEST_SUITE_P(
    Texts, MapManagerMalformed,
    ::testing::Values(
        MalformedCase{"GridBeforeSize", Level({"10 10", "SIZE 2/1", "12 20"}),
                      "level line 1: grid line \"10 10\" comes before the size line", "12 20", {}},
        MalformedCase{"MoreGridLinesThanRows", Level({"SIZE 2/1", "12 20", "11 11"}),
                      "level line 3: grid line \"11 11\" is one more than the board's 1 rows",
                      "12 20",
                      {}},
        MalformedCase{"MoreTokensThanColumns", Level({"SIZE 2/1", "12 20 11"}),
                      "level line 2: row 0 has 3 cells, the board has 2 columns; the extra ones "
                      "are skipped",
                      "12 20",
                      {}},
        MalformedCase{"FewerTokensThanColumns", Level({"SIZE 3/1", "12 20"}),
                      "level line 2: row 0 has 2 cells, the board has 3 columns", "12 20 10", {}},
        MalformedCase{"ShortToken", Level({"SIZE 3/1", "12 1 20"}),
                      "level line 2: token \"1\" is shorter than two characters", "12 10 20", {}},
        MalformedCase{"TokenNotDigits", Level({"SIZE 2/1", "1x 20"}),
                      "level line 2: token \"1x\" does not begin with two digits", "10 20", {}},
        MalformedCase{"CarriageReturnToken", "SIZE 2/1\r\n12 2\r\n",
                      "level line 2: token \"2\\r\" does not begin with two digits", "12 10", {}},
        MalformedCase{"BlankLineWithSpaces", Level({"SIZE 2/2", "12 20", "   ", "11 11"}),
                      "level line 4: grid line \"11 11\" is one more than the board's 2 rows",
                      "12 20/10 10",
                      {}},
        MalformedCase{"FewerGridLinesThanRows", Level({"SIZE 2/2", "12 20"}),
                      "level: 1 of the board's 2 rows have no grid line; their cells stay empty",
                      "12 20/10 10",
                      {}},
        MalformedCase{"StepWithThreeNumbers",
                      Level({"Step1-0-0-2", "Step2-1-0-1-1", "SIZE 2/2", "10 10", "12 20"}),
                      "level line 1: step \"Step1-0-0-2\" needs four numbers", "10 10/12 20",
                      {"1,0,1,1"}},
        MalformedCase{"StepNotANumber", Level({"Step1-0-a-2-0", "SIZE 2/1", "12 20"}),
                      "level line 1: step \"Step1-0-a-2-0\": \"a\" is not a number", "12 20", {}},
        MalformedCase{"SizeNotANumber", Level({"SIZE a/2", "12 20"}),
                      "level line 1: \"SIZE a/2\": \"a\" is not a number", "", {}},
        MalformedCase{"SizeTooBigANumber", Level({"SIZE 99999999999/1", "12 20"}),
                      "level line 1: \"SIZE 99999999999/1\": \"99999999999\" is not a number", "",
                      {}},
        MalformedCase{"SizeWithoutRows", Level({"SIZE 3", "12 20 10"}),
                      "level line 1: \"SIZE 3\" needs 2 numbers separated by \"/\"", "", {}},
        MalformedCase{"SizeNegative", Level({"SIZE -2/1", "12 20"}),
                      "level line 1: size -2/1 is negative", "", {}},
        MalformedCase{"SizeHuge", Level({"SIZE 100000/100000", "12 20"}),
                      "level line 1: size 100000/100000 is larger than 100000 cells", "", {}},
        MalformedCase{"NoSizeLine", Level({"Step1-0-0-1-0", "12 20"}), "level: there is no size line",
                      "",
                      {"0,0,1,0"}},
        MalformedCase{"SecondSizeLine", Level({"SIZE 2/1", "12 20", "SIZE 1/1", "20"}),
                      "level line 3: a second size line replaces the board", "20", {}},
        MalformedCase{"LimitNotANumber", Level({"LIMIT x/10", "SIZE 1/1", "12"}),
                      "level line 1: \"LIMIT x/10\": \"x\" is not a number", "12", {}},
        MalformedCase{"StarsTooFew", Level({"STARS 1/2", "SIZE 1/1", "12"}),
                      "level line 1: \"STARS 1/2\" needs 3 numbers separated by \"/\"", "12", {}}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(MapManagerLevelText, MalformedNumbersLeaveThePreviousValues) {
    MapManager map;
    Load(map, {"LIMIT 1/20", "STARS 1/2/3", "SIZE 1/1", "12"});
    // Both lines begin with good numbers and end with a bad one. The limit type stays TIME and
    // star1 stays 1, so a line takes effect whole or not at all.
    Load(map, {"LIMIT 0/x", "STARS 7/8/y", "SIZE 1/1", "12"});
    EXPECT_EQ(map.limitType, LIMIT::TIME);
    EXPECT_EQ(map.limit, 20);
    EXPECT_EQ(map.star1, 1);
    // The count is 2, one error for either bad line, because reading goes on after the first.
    EXPECT_EQ(map.GetMapErrors().size(), 2u);
}

TEST(MapManagerLevelText, ALevelWithoutSizeLineDropsTheBoardBefore) {
    eng::LogCapture log;
    MapManager map;
    Load(map, {"SIZE 2/1", "12 20"});
    // With no size line the old 2 by 1 board is dropped too; otherwise the previous level would
    // stay in play under the new text.
    Load(map, {"12 20"});
    EXPECT_FALSE(map.GetMapData());
    EXPECT_EQ(map.maxCols, 0);
    EXPECT_EQ(map.GetPeopleCount(), 0);
    EXPECT_FALSE(map.GetData(0, 0));
}

TEST(MapManagerLevelText, UndescribedCellsStayEmptyNormalFloorInTheirPlace) {
    eng::LogCapture log;
    MapManager map;
    // The single grid line fills the top row, row 1, so row 0 is the one left undescribed.
    Load(map, {"SIZE 2/2", "12 20"});
    SquarePtr cell = map.GetData(1, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->floor, FloorType::NORMAL);
    EXPECT_EQ(cell->obstacle, ObsType::NONE);
    EXPECT_EQ(cell->col, 1);
    EXPECT_EQ(cell->row, 0);
}

TEST(MapManagerLevelText, AnErrorFreeLoadClearsTheErrorsOfTheLastOne) {
    eng::LogCapture log;
    MapManager map;
    // The lone digit is a token shorter than two characters, which gives the first load its error.
    Load(map, {"SIZE 1/1", "1"});
    EXPECT_FALSE(map.GetMapErrors().empty());
    Load(map, {"SIZE 1/1", "12"});
    EXPECT_TRUE(map.GetMapErrors().empty());
}

TEST(MapManagerLevelText, ACopiedBoardHasCellsOfItsOwn) {
    MapManager map;
    map.SetMapData(ExampleText("\r\n"));
    MapManager copy;
    copy.CopyBoardFrom(map);
    EXPECT_EQ(Grid(copy), Grid(map));
    EXPECT_EQ(copy.TipStepList, map.TipStepList);
    EXPECT_EQ(copy.star2, 2);
    // The copy's person goes from (0,0) to (2,1), a diagonal jump no slide would make: SwapMapData
    // applies the move it is given and leaves the sliding rules to its caller.
    copy.SwapMapData(0, 0, 2, 1);
    EXPECT_EQ(Grid(copy), "10 10 12/10 11 20");
    // The source still has its person at (0,0), which shows that the cells were duplicated and not
    // shared.
    EXPECT_EQ(Grid(map), "10 10 10/12 11 20");
    MapManager empty;
    // Copying from a map without a board removes the board the copy had.
    copy.CopyBoardFrom(empty);
    EXPECT_FALSE(copy.GetMapData());
}

// ---------------------------------------------------------------- queries

TEST(MapManagerQueries, BeforeTheFirstLevelThereIsNoBoard) {
    MapManager map;
    EXPECT_FALSE(map.GetMapData());
    EXPECT_FALSE(map.GetData(0, 0));
    EXPECT_FALSE(map.GetNeighborData(0, 0, 1, 0));
    EXPECT_EQ(map.GetInHomeCount(), 0);
    EXPECT_EQ(map.GetPeopleCount(), 0);
    // Both swaps must return quietly when there is no board; the test passes by getting through
    // them.
    map.SwapMapData(0, 0, 1, 0);
    map.RealSwapMapData(0, 0, 1, 0);
}

TEST(MapManagerQueries, LookupsOutsideTheBoardAreNone) {
    MapManager map;
    map.SetMapData(ExampleText("\n"));
    struct At {
        int col, row;
    };
    // Column and row need checks of their own: (3,0) would be element 3, a valid index that
    // belongs to (0,1). The smallest int is written as a subtraction because 2147483648 does not
    // fit an int.
    for (At at : {At{-1, 0}, At{3, 0}, At{0, 2}, At{0, -1}, At{3, 1}, At{-2147483647 - 1, 0},
                  At{2147483647, 2147483647}}) {
        SCOPED_TRACE(std::to_string(at.col) + "," + std::to_string(at.row));
        EXPECT_FALSE(map.GetData(at.col, at.row));
    }
    // Towards the outside at each edge.
    EXPECT_FALSE(map.GetNeighborData(0, 0, -1, 0));
    EXPECT_FALSE(map.GetNeighborData(2, 0, 1, 0));
    EXPECT_FALSE(map.GetNeighborData(0, 1, 0, 1));
    EXPECT_FALSE(map.GetNeighborData(0, 0, 0, -1));
    // Adding the direction to the largest or smallest int would overflow, which is undefined
    // behaviour, so the range has to be checked without that sum.
    EXPECT_FALSE(map.GetNeighborData(2147483647, 0, 1, 0));
    EXPECT_FALSE(map.GetNeighborData(-2147483647 - 1, 0, -1, 0));
    // And inwards.
    EXPECT_EQ(map.GetNeighborData(0, 0, 1, 0), map.GetData(1, 0));
    EXPECT_EQ(map.GetNeighborData(1, 0, 0, 1), map.GetData(1, 1));
    // The starting position may lie outside as long as the neighbour is on the board: -1 + 1 gives
    // column 0.
    EXPECT_EQ(map.GetNeighborData(-1, 0, 1, 0), map.GetData(0, 0));
}

TEST(MapManagerQueries, CountsPeopleAndPeopleAtHome) {
    MapManager map;
    // People stand on 22, 12, 02, 22 and 22, which makes five whatever the floor. Three of them
    // are on floor 2, while the obstacle on a home, 21, counts for neither.
    Load(map, {"SIZE 4/2", "22 12 20 02", "22 21 10 22"});
    EXPECT_EQ(map.GetPeopleCount(), 5);
    EXPECT_EQ(map.GetInHomeCount(), 3);
}

TEST(MapManagerQueries, EitherHalfOfABlockResolvesToItsAnchor) {
    MapManager map;
    // The anchor is the lower half of a vertical block, 13 below 15, and the left half of a
    // horizontal one, 14 before 16.
    Load(map, {"SIZE 3/2", "15 10 10", "13 14 16"});
    eng::Node* vertical = eng::Node::Create("friend1_2");
    eng::Node* horizontal = eng::Node::Create("friend2_1");
    // Both halves hold the same node, so a search by node has two matching cells and must settle
    // on the anchor.
    map.GetData(0, 0)->obsItem = vertical;
    map.GetData(0, 1)->obsItem = vertical;
    map.GetData(1, 0)->obsItem = horizontal;
    map.GetData(2, 0)->obsItem = horizontal;

    EXPECT_EQ(map.GetDataByObsItem(vertical), map.GetData(0, 0));
    EXPECT_EQ(map.GetDataByObsItem(eng::NodeRef(horizontal)), map.GetData(1, 0));
    // Empty cells hold no node: an empty reference matches none of them.
    EXPECT_FALSE(map.GetDataByObsItem(eng::NodeRef()));
    EXPECT_FALSE(map.GetDataByObsItem(static_cast<eng::Node*>(nullptr)));
    // This node exists but no cell holds it, so the search must find nothing rather than fall back
    // on some cell.
    eng::Node* stranger = eng::Node::Create("stranger");
    EXPECT_FALSE(map.GetDataByObsItem(stranger));
    vertical->Destroy();
    horizontal->Destroy();
    stranger->Destroy();
}

// ---------------------------------------------------------------- slides

class MapManagerSwap : public ::testing::Test {
protected:
    // The cell is used without a check, so the level has to be loaded first and the position must
    // be on its board.
    void Attach(int col, int row, eng::Node* node) { map.GetData(col, row)->obsItem = node; }
    // The nodes are destroyed here while the map still refers to them; the map itself goes later,
    // with the fixture.
    void TearDown() override {
        for (eng::Node* node : nodes) node->Destroy();
    }
    // The fixture owns the node and destroys it in TearDown, so a test must not destroy it as
    // well.
    eng::Node* NewNode(const char* name) {
        nodes.push_back(eng::Node::Create(name));
        return nodes.back();
    }

    MapManager map;
    std::vector<eng::Node*> nodes;
};

TEST_F(MapManagerSwap, APersonTradesPlacesWithTheTargetFloorsStay) {
    Load(map, {"SIZE 3/1", "12 11 20"});
    eng::Node* person = NewNode("people");
    Attach(0, 0, person);
    // The person passes the obstacle in column 1, as the path is not examined here. Occupant 2
    // arrives on floor 2 and gives 22, and the start cell is left as 10.
    map.SwapMapData(0, 0, 2, 0);
    EXPECT_EQ(Grid(map), "10 11 22");
    EXPECT_EQ(map.GetData(2, 0)->obsItem, person);
    EXPECT_FALSE(map.GetData(0, 0)->obsItem);
    EXPECT_EQ(map.GetInHomeCount(), 1);
}

TEST_F(MapManagerSwap, AHorizontalBlockSlidesBothWaysLeadingHalfFirst) {
    Load(map, {"SIZE 5/1", "10 14 16 10 10"});
    eng::Node* block = NewNode("friend2_1");
    Attach(1, 0, block);
    Attach(2, 0, block);

    // The target is the anchor's new place: the left half goes from column 1 to 3 and the right
    // half follows from 2 to 4.
    map.SwapMapData(1, 0, 3, 0);
    EXPECT_EQ(Grid(map), "10 10 10 14 16");
    EXPECT_EQ(map.GetData(3, 0)->obsItem, block);
    EXPECT_EQ(map.GetData(4, 0)->obsItem, block);
    EXPECT_FALSE(map.GetData(1, 0)->obsItem);
    EXPECT_FALSE(map.GetData(2, 0)->obsItem);

    map.SwapMapData(3, 0, 1, 0);
    EXPECT_EQ(Grid(map), "10 14 16 10 10");
    EXPECT_EQ(map.GetData(1, 0)->obsItem, block);
    EXPECT_EQ(map.GetData(2, 0)->obsItem, block);

    // By a single cell the halves overlap their old places: only moving the
    // leading half first keeps the block whole.
    map.SwapMapData(1, 0, 2, 0);
    // Moving the left half first would swap columns 1 and 2, then 2 and 3, and leave "10 16 10 14
    // 10", a torn block with its halves the wrong way round.
    EXPECT_EQ(Grid(map), "10 10 14 16 10");
    map.SwapMapData(2, 0, 1, 0);
    EXPECT_EQ(Grid(map), "10 14 16 10 10");
    map.SwapMapData(1, 0, 0, 0);
    EXPECT_EQ(Grid(map), "14 16 10 10 10");
    EXPECT_EQ(map.GetData(0, 0)->obsItem, block);
    EXPECT_EQ(map.GetData(1, 0)->obsItem, block);
}

TEST_F(MapManagerSwap, AVerticalBlockSlidesBothWaysLeadingHalfFirst) {
    // Five lines of one cell: 20 is row 0, the anchor 13 is row 1 and the upper half 15 is row 2.
    Load(map, {"SIZE 1/5", "10", "10", "15", "13", "20"});
    eng::Node* block = NewNode("friend1_2");
    Attach(0, 1, block);
    Attach(0, 2, block);

    map.SwapMapData(0, 1, 0, 2);
    EXPECT_EQ(Grid(map), "10/15/13/10/20");
    EXPECT_EQ(map.GetData(0, 2)->obsItem, block);
    EXPECT_EQ(map.GetData(0, 3)->obsItem, block);
    map.SwapMapData(0, 2, 0, 3);
    EXPECT_EQ(Grid(map), "15/13/10/10/20");
    // The anchor drops from row 3 to the home in row 0, where occupant 3 on floor 2 reads 23, and
    // the upper half lands in row 1.
    map.SwapMapData(0, 3, 0, 0);
    EXPECT_EQ(Grid(map), "10/10/10/15/23");
    EXPECT_EQ(map.GetData(0, 0)->obsItem, block);
    EXPECT_EQ(map.GetData(0, 1)->obsItem, block);
    EXPECT_FALSE(map.GetData(0, 4)->obsItem);
    // Moving up a row gives the home back as 20, since the floor digit stays with its cell.
    map.SwapMapData(0, 0, 0, 1);
    EXPECT_EQ(Grid(map), "10/10/15/13/20");
}

TEST_F(MapManagerSwap, ABlockKeepsToItsAxis) {
    Load(map, {"SIZE 4/2", "10 10 10 10", "14 16 10 10"});
    // The target row of a horizontal block is its own row, the target
    // column of a vertical block its own column.
    map.SwapMapData(0, 0, 2, 1);
    EXPECT_EQ(Grid(map), "10 10 10 10/10 10 14 16");
    Load(map, {"SIZE 2/3", "10 10", "15 10", "13 10"});
    // Column 1 of the target is ignored: the anchor goes to (0,1) and the upper half to (0,2).
    map.SwapMapData(0, 0, 1, 1);
    EXPECT_EQ(Grid(map), "15 10/13 10/10 10");
}

TEST_F(MapManagerSwap, NonMovingPiecesAndStandingStillChangeNothing) {
    Load(map, {"SIZE 4/3", "15 10 10 10", "13 14 16 10", "11 10 12 10"});
    const std::string before = Grid(map);
    struct Move {
        int col, row, targetCol, targetRow;
    };
    // A block moves when its anchor is named; naming the other half does nothing. The two moves
    // after the NONE one have an anchor stay where it is, and the last two start outside the
    // board.
    for (Move m : {Move{0, 2, 0, 0} /*FRIEND_UP*/, Move{2, 1, 3, 1} /*FRIEND_RIGHT*/,
                   Move{0, 0, 1, 0} /*OBS*/, Move{1, 0, 3, 0} /*NONE*/, Move{1, 1, 1, 1},
                   Move{0, 1, 0, 1}, Move{-1, 0, 1, 0}, Move{9, 9, 1, 0}}) {
        map.SwapMapData(m.col, m.row, m.targetCol, m.targetRow);
        EXPECT_EQ(Grid(map), before) << m.col << "," << m.row << " -> " << m.targetCol << ","
                                     << m.targetRow;
    }
}

TEST_F(MapManagerSwap, AMoveOffTheBoardIsRefusedWhole) {
    eng::LogCapture log;
    Load(map, {"SIZE 4/2", "15 10 10 10", "13 14 16 12"});
    const std::string before = Grid(map);
    // The target (3,0) is on the board, but the right half would need column 4. The places of both
    // halves must be checked before either moves, or the block would be torn.
    map.SwapMapData(1, 0, 3, 0);   // the right half would leave the board
    map.SwapMapData(0, 0, 0, 1);   // the upper half would leave the board
    map.SwapMapData(3, 0, 4, 0);   // a person jumping off the board
    map.SwapMapData(1, 0, -1, 0);  // left of the board
    EXPECT_EQ(Grid(map), before);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "SwapMapData: move 1,0,3,0 leaves the board"));
    // Four refused moves log four errors, one apiece.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 4u);
}

TEST_F(MapManagerSwap, RealSwapExchangesOccupantAndNodeOnly) {
    Load(map, {"SIZE 3/1", "22 01 10"});
    eng::Node* person = NewNode("people");
    Attach(0, 0, person);
    // Unlike SwapMapData this does not look at the kind of occupant: the person and the obstacle
    // change places, so 22 and 01 become 21 and 02 while floors 2 and 0 stay.
    map.RealSwapMapData(0, 0, 1, 0);
    EXPECT_EQ(Grid(map), "21 02 10");
    EXPECT_EQ(map.GetData(1, 0)->obsItem, person);
    // An end outside the board, be it the target or the start, makes the exchange do nothing.
    map.RealSwapMapData(1, 0, 5, 0);
    map.RealSwapMapData(-1, 0, 1, 0);
    EXPECT_EQ(Grid(map), "21 02 10");
}

}  // namespace
