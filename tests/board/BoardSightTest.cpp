// What the player can see and touch on the framed board: no obstacle hides
// a home cell or a person standing on it, and a press anywhere in a
// piece's cell picks the piece.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "board/ControlManager.h"
#include "engine/io/Files.h"
#include "engine/input/Physics.h"
#include "tests/support/GameSession.h"

namespace {

class BoardSight : public game_test::GameSession {
protected:
    // The first thing a ray from the camera to `target` meets on the board's
    // layer before reaching it; null when nothing stands in front.
    eng::Node* InFront(eng::Vector3 target) const {
        const eng::Vector3 eye = camera->node()->Position();
        const eng::Vector3 toward = target - eye;
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(eng::Ray(eye, toward), toward.Magnitude() - 0.05f, ControlManager::kPickLayerMask,
                                   &hit))
            return nullptr;
        return hit.node.Get();
    }
    void PlayShipped(int level) {
        std::optional<std::string> text =
            eng::Files::Read(VANDREL_SOURCE_DIR "/data/Resources/Levels/" + std::to_string(level) + ".txt");
        ASSERT_TRUE(text);
        PlayText(*text);
    }
};

TEST_F(BoardSight, NoObstacleHidesAHomeOrThePersonStandingOnItOnTheFirstLevels) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayShipped(level);
        int homes = 0;
        for (const SquarePtr& cell : *map->GetMapData()) {
            if (!cell || cell->floor != FloorType::HOME) continue;
            ++homes;
            const eng::Vector3 centre = map->peopleParent->TransformPoint(map->GetPosByCR(cell->col, cell->row));
            // The middle of the home's mark, and a person's face over it.
            for (float height : {0.02f, 0.65f}) {
                eng::Node* front = InFront(centre + eng::Vector3(0, height, 0));
                EXPECT_TRUE(!front || front == cell->obsItem.Get())
                    << "home " << cell->col << "," << cell->row << " at height " << height << " hidden by "
                    << front->Path();
            }
        }
        EXPECT_GT(homes, 0);
    }
}

TEST_F(BoardSight, APressInAPiecesCellBesideItsFigurePicksThePiece) {
    // A person (slim) and an obstacle, each pressed near a corner of its
    // cell, where the figure does not reach.
    Play({"SIZE 3/3", "10 10 10", "12 10 11", "10 10 10"});
    auto* control = eng::Scene::Find("GameParent")->GetComponent<ControlManager>();
    ASSERT_NE(control, nullptr);
    struct Case {
        int col, row;
        float dx, dz;
    };
    for (const Case c : {Case{0, 1, -0.42f, -0.42f}, Case{0, 1, 0.42f, 0.4f}, Case{2, 1, 0.44f, -0.44f}}) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        const eng::Vector3 spot =
            map->peopleParent->TransformPoint(map->GetPosByCR(c.col, c.row) + eng::Vector3(c.dx, 0.0f, c.dz));
        const eng::Vector3 s = camera->WorldToScreenPoint(spot);
        eng::Ray ray = camera->ScreenPointToRay({s.x, s.y, 0});
        EXPECT_EQ(ControlManager::PieceOnCellAt(ray), Piece(c.col, c.row));
        control->ResetPickData();
        eng::Input::InjectPointerDown(s.x, s.y);
        Step();
        EXPECT_EQ(control->pickData.col, c.col);
        EXPECT_EQ(control->pickData.row, c.row);
        eng::Input::InjectPointerUp(s.x, s.y);
        Step();
    }
    // An empty cell and a point off the board pick nothing.
    for (eng::Vector3 at : {map->GetPosByCR(1, 1), map->GetPosByCR(1, 1) + eng::Vector3(5, 0, 0)}) {
        const eng::Vector3 s = camera->WorldToScreenPoint(map->peopleParent->TransformPoint(at));
        EXPECT_EQ(ControlManager::PieceOnCellAt(camera->ScreenPointToRay({s.x, s.y, 0})), nullptr);
    }
}

}  // namespace
