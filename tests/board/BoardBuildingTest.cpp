// Board building: cell positions, the nodes of a level's pieces, the order
// of person looks, clearing, and the floor drawn by the "Map" node.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardFloor.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CHelper.h"
#include "framework/CameraManager.h"
#include "tests/support/GameSession.h"

namespace {

TEST(CellPositions, CellsAreCentredOnTheBoardsMiddle) {
    struct Case {
        int cols, rows;
        float width, height;
        int col, row;
        eng::Vector3 pos;
    };
    const Case cases[] = {
        {5, 5, 1, 1, 2, 2, {0, 0, 0}},    {5, 5, 1, 1, 0, 0, {-2, 0, -2}}, {5, 5, 1, 1, 4, 3, {2, 0, 1}},
        {4, 4, 1, 1, 2, 2, {0, 0, 0}},    {4, 4, 1, 1, 0, 0, {-2, 0, -2}}, {4, 4, 1, 1, 3, 3, {1, 0, 1}},
        {6, 8, 2, 0.5f, 0, 7, {-6, 0, 1.5f}}, {3, 1, 1, 1, 1, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MapManager map;
        map.maxCols = c.cols;
        map.maxRows = c.rows;
        map.squareWidth = c.width;
        map.squareHeight = c.height;
        eng::Vector3 p = map.GetPosByCR(c.col, c.row);
        EXPECT_EQ(p, c.pos) << c.cols << "x" << c.rows << " cell " << c.col << "," << c.row;
    }
}

TEST(CellPositions, TheHintArrowFacesItsStep) {
    MapManager map;
    EXPECT_EQ(map.GetAngle(1, 0), eng::Vector3(0, 180, 0));
    EXPECT_EQ(map.GetAngle(-1, 0), eng::Vector3(0, 0, 0));
    EXPECT_EQ(map.GetAngle(0, 1), eng::Vector3(0, 90, 0));
    EXPECT_EQ(map.GetAngle(0, -1), eng::Vector3(0, -90, 0));
    EXPECT_EQ(map.GetAngle(0, 0), eng::Vector3(0, -90, 0));
}

class BoardBuilding : public game_test::GameSession {
protected:
    eng::Animator* AnimatorOf(const eng::NodeRef& node) { return eng::FindAnimator(node.Get()); }
    void ExpectAt(const eng::NodeRef& node, int col, int row) {
        ASSERT_TRUE(node);
        EXPECT_NEAR((node->LocalPosition() - map->GetPosByCR(col, row)).Magnitude(), 0.0f, 1e-6f)
            << node->Name() << " at " << col << "," << row;
    }
};

TEST_F(BoardBuilding, StartUpPlacesTheCameraAndSetsTheCellSizeAndTheLookOrder) {
    auto* holder = SC::GetC<CameraManager>()->mainCameraNode.Get();
    // The shipped "CameraPos" and "CameraRotate".
    auto* configs = SC::GetC<ConfigManager>();
    eng::Vector3 pos = CHelper::GetVecFromStr(configs->GetVS("CameraPos"));
    eng::Vector3 rotate = CHelper::GetVecFromStr(configs->GetVS("CameraRotate"));
    ASSERT_GT(pos.y, 1.0f);
    EXPECT_NEAR((holder->Position() - pos).Magnitude(), 0.0f, 1e-5f);
    eng::Vector3 forward = camera->node()->Forward();
    EXPECT_NEAR((forward - eng::Quaternion::Euler(rotate) * eng::Vector3::forward()).Magnitude(), 0.0f, 1e-5f);
    EXPECT_LT(forward.y, -0.5f);  // looking down at the board
    EXPECT_EQ(map->squareWidth, 1.0f);
    EXPECT_EQ(map->squareHeight, 1.0f);
    ASSERT_EQ(map->PPfabBaseList.size(), 3u);
    EXPECT_EQ(map->PPfabBaseList.back(), 0);
    EXPECT_TRUE(map->PPfabBaseList == (std::vector<std::int32_t>{2, 1, 0}) ||
                map->PPfabBaseList == (std::vector<std::int32_t>{1, 2, 0}));
}

TEST_F(BoardBuilding, EveryPieceGetsItsNodeAtItsCellUnderItsParent) {
    // Row 1: a home holding a person, an obstacle, a vertical block's upper
    // half, an empty home. Row 0: a person on a cell without floor, a
    // horizontal block, the vertical block's anchor.
    Play({"SIZE 4/2", "22 11 15 20", "02 14 16 13"});
    SquarePtr home = map->GetData(0, 1);
    ExpectAt(home->floorItem, 0, 1);
    EXPECT_EQ(home->floorItem->Parent(), map->homeFloorParent.Get());
    EXPECT_EQ(home->floorItem->Name(), "floor_home");
    EXPECT_TRUE(AnimatorOf(home->floorItem)->GetBool("Down"));  // a home holding a piece is pressed
    EXPECT_FALSE(AnimatorOf(map->GetData(3, 1)->floorItem)->GetBool("Down"));

    eng::NodeRef person = home->obsItem;
    ExpectAt(person, 0, 1);
    EXPECT_EQ(person->Parent(), map->peopleParent.Get());
    EXPECT_EQ(person->Name().rfind("people_", 0), 0u);
    EXPECT_NE(person->GetComponent<eng::MeshRenderer>(), nullptr);  // it has a shape
    EXPECT_NEAR((person->LocalRotation() * eng::Vector3::forward() - eng::Vector3(0, 0, -1)).Magnitude(), 0.0f,
                1e-5f);  // facing the viewer

    ExpectAt(map->GetData(1, 1)->obsItem, 1, 1);
    EXPECT_EQ(map->GetData(1, 1)->obsItem->Parent(), map->obstacleParent.Get());

    // A block's node sits at its anchor and both halves hold it.
    eng::NodeRef across = map->GetData(1, 0)->obsItem;
    ExpectAt(across, 1, 0);
    EXPECT_EQ(across->Name(), "friend2_1");
    EXPECT_EQ(map->GetData(2, 0)->obsItem, across);
    eng::NodeRef upright = map->GetData(3, 0)->obsItem;
    ExpectAt(upright, 3, 0);
    EXPECT_EQ(upright->Name(), "friend1_2");
    EXPECT_EQ(map->GetData(3, 1)->obsItem, upright);
    EXPECT_EQ(upright->Parent(), map->friendParent.Get());

    // A cell without floor gets no node, though the board counts its person.
    EXPECT_FALSE(map->GetData(0, 0)->obsItem);
    EXPECT_EQ(map->GetPeopleCount(), 2);
    EXPECT_EQ(map->peopleParent->ChildCount(), 1u);
    EXPECT_EQ(map->GetData(2, 1)->floorItem, nullptr);
}

TEST_F(BoardBuilding, LooksFollowTheOrderAndContinueIntoTheNextLevel) {
    map->PPfabBaseList = {1, 2, 0};
    map->PeoplePrefabStartName = -1;
    Play({"SIZE 4/1", "12 12 12 12"});
    std::vector<std::string> names;
    for (int col = 0; col < 4; ++col) names.push_back(Piece(col, 0)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"people_2", "people_3", "people_1", "people_2"}));
    Play({"SIZE 2/1", "12 10"});
    EXPECT_EQ(Piece(0, 0)->Name(), "people_3");
}

TEST_F(BoardBuilding, ClearingReturnsEveryNodeToThePoolAndTheNextLevelReusesThem) {
    Play({"SIZE 3/1", "22 11 12"});
    eng::NodeRef obstacle = map->GetData(1, 0)->obsItem;
    eng::NodeRef home = map->GetData(0, 0)->floorItem;
    eng::NodeRef people[] = {map->GetData(0, 0)->obsItem, map->GetData(2, 0)->obsItem};
    map->ClearAll();
    for (const eng::NodeRef& node : {obstacle, home, people[0], people[1]}) {
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->ActiveSelf());
        EXPECT_EQ(node->Parent(), elements->GameElementPool.Get());
    }
    EXPECT_EQ(map->obstacleParent->ChildCount(), 0u);
    Play({"SIZE 2/1", "11 20"});
    EXPECT_EQ(map->GetData(0, 0)->obsItem, obstacle);
    EXPECT_EQ(map->GetData(1, 0)->floorItem, home);
    EXPECT_TRUE(obstacle->ActiveSelf());
    // The reused home is empty now, so it is not pressed.
    EXPECT_FALSE(AnimatorOf(home)->GetBool("Down"));
}

TEST_F(BoardBuilding, ClearingTwiceLeavesAloneTheNodesHandedOutInBetween) {
    // A reload that finds no level file clears the same board again. The
    // pool starts without copies of these, so the board's come out first.
    elements->elementPoolArray.erase("obs1_1");
    elements->elementPoolArray.erase("floor_home");
    Play({"SIZE 3/1", "22 11 12"});
    eng::NodeRef obstacle = Piece(1, 0);
    eng::NodeRef home = map->GetData(0, 0)->floorItem;
    map->ClearAll();
    for (int col = 0; col < 3; ++col) {
        EXPECT_FALSE(map->GetData(col, 0)->obsItem) << col;
        EXPECT_FALSE(map->GetData(col, 0)->floorItem) << col;
    }
    // Someone else takes the returned copies out of the pool meanwhile.
    ASSERT_EQ(elements->GetOneInstance("obs1_1"), obstacle);
    ASSERT_EQ(elements->GetOneInstance("floor_home"), home);
    map->ClearAll();
    for (const eng::NodeRef& node : {obstacle, home}) EXPECT_TRUE(node->ActiveSelf()) << node->Name();
    EXPECT_TRUE(elements->elementPoolArray["obs1_1"].empty());
    EXPECT_TRUE(elements->elementPoolArray["floor_home"].empty());
}

TEST(BoardClearing, ClearingBeforeAnyLevelDoesNothing) {
    MapManager map;
    map.ClearAll();
    EXPECT_EQ(map.buildStamp, 0u);
}

TEST_F(BoardBuilding, ANodeArrivingAfterItsBoardWasClearedGoesBackToThePool) {
    // The obstacle's template arrives late, as on a slow first load: no
    // template and no returned copy (start-up built the stored level's board).
    Play({"SIZE 1/1", "10"});
    elements->elementPoolArray.erase("obs1_1");
    auto tmpl = elements->elementBaseArray.at("obs1_1");
    elements->elementBaseArray.erase("obs1_1");
    Play({"SIZE 2/1", "11 10"});
    EXPECT_FALSE(Piece(0, 0));
    Play({"SIZE 2/1", "10 11"});
    elements->OnTemplate(static_cast<int>(elements->elementNameList.size()), tmpl);
    // Each request gets its own copy; only the one for the board still built stays.
    ASSERT_TRUE(Piece(1, 0));
    EXPECT_EQ(Piece(1, 0)->Parent(), map->obstacleParent.Get());
    EXPECT_FALSE(Piece(0, 0));
    EXPECT_EQ(map->obstacleParent->ChildCount(), 1u);
    EXPECT_EQ(elements->elementPoolArray["obs1_1"].size(), 1u);
}

TEST_F(BoardBuilding, TheMapNodeDrawsTheFloorOfEveryCellThatHasOne) {
    // The one "Map" node made when start-up ended carries the floor.
    auto floors = eng::Scene::FindComponents<BoardFloor>();
    ASSERT_EQ(floors.size(), 1u);
    BoardFloor* floor = floors[0];
    eng::Node* mapNode = floor->node();
    EXPECT_EQ(mapNode->Name().rfind("Map", 0), 0u);
    Play({"SIZE 3/2", "10 00 22", "20 12 01"});
    const std::size_t made = mapNode->ChildCount();
    std::vector<std::string> tiles;
    for (const BoardFloor::Tile& tile : floor->Tiles()) {
        ASSERT_TRUE(tile.node);
        EXPECT_TRUE(tile.node->ActiveInHierarchy());
        EXPECT_NEAR((tile.node->Position() - map->GetPosByCR(tile.col, tile.row)).Magnitude(), 0.0f, 1e-6f);
        EXPECT_NE(tile.node->GetComponent<eng::MeshRenderer>(), nullptr);
        tiles.push_back(std::to_string(tile.col) + "," + std::to_string(tile.row) + " " + tile.node->Name());
    }
    EXPECT_EQ(tiles, (std::vector<std::string>{"0,0 FloorHome", "1,0 Floor", "0,1 Floor", "2,1 FloorHome"}));

    map->ClearAll();
    EXPECT_TRUE(floor->Tiles().empty());
    for (eng::Node* child : mapNode->Children()) EXPECT_FALSE(child->ActiveSelf());
    Play({"SIZE 1/1", "10"});
    EXPECT_EQ(floor->Tiles().size(), 1u);
    EXPECT_EQ(mapNode->ChildCount(), made);  // tiles are reused
}

}  // namespace
