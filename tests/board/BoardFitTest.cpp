// Every shipped level, framed by the board camera on every screen shape
// from 3:4 to 9:21 and in square and landscape windows: the whole board
// lies in the game screen's free band, clear of the bars, and fills at
// least 85 % of the band's width or height.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCamera.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "screens/GuideManager.h"
#include "tests/support/GameSession.h"

namespace {

namespace fs = std::filesystem;

// The highest point of a piece above its cell (an obstacle, a person).
constexpr float kPieceHeight = 0.9f;

class BoardFit : public game_test::GameSession {};

// The shipped levels, in file order.
std::vector<fs::path> ShippedLevels() {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(VANDREL_SOURCE_DIR "/data/Resources/Levels"))
        if (entry.path().extension() == ".txt") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Loads each level on the board, frames it, and expects every corner of
// every cell, at the floor and (for an occupied cell) at a piece's height,
// inside the band, and the floor's projection filling the band.
void ExpectLevelsFit(MapManager* map, eng::Camera* camera) {
    const std::vector<fs::path> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    eng::Canvas* canvas = eng::Scene::Find("Canvas")->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The band of the level on the board (a teaching level's is below the
    // tutorial panel); the levels are read in without changing the level.
    auto* guides = SC::GetC<GuideManager>();
    const bool guide = guides && guides->InGuide();
    const float slack = 0.5f;  // pixels
    for (const fs::path& level : levels) {
        std::optional<std::string> text = eng::Files::Read(level.string());
        ASSERT_TRUE(text) << level;
        map->SetMapData(*text);
        ++map->buildStamp;  // a new board, as a build makes it
        BoardCamera::Frame();
        const CanvasBand band = BoardCamera::Band(guide, !guide && !map->TipStepList.empty());
        const eng::Vector2 low = canvas->CanvasToScreen({band.left, band.bottom});
        const eng::Vector2 high = canvas->CanvasToScreen({band.right, band.top});
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const SquarePtr& cell : *map->GetMapData()) {
            if (!cell) continue;
            eng::Vector3 centre = map->GetPosByCR(cell->col, cell->row);
            const float tall = cell->obstacle != ObsType::NONE ? kPieceHeight : 0.0f;
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f})
                    for (float y : {0.0f, tall}) {
                        eng::Vector3 corner = centre + eng::Vector3(dx * map->squareWidth, y, dz * map->squareHeight);
                        eng::Vector3 s = camera->WorldToScreenPoint(corner);
                        EXPECT_GT(s.z, 0.0f);
                        left = std::min(left, s.x);
                        right = std::max(right, s.x);
                        bottom = std::min(bottom, s.y);
                        top = std::max(top, s.y);
                    }
        }
        const std::string what = level.filename().string() + " (" + std::to_string(map->maxCols) + "x" +
                                 std::to_string(map->maxRows) + ")";
        EXPECT_GE(left, low.x - slack) << what;
        EXPECT_LE(right, high.x + slack) << what;
        EXPECT_GE(bottom, low.y - slack) << what;
        EXPECT_LE(top, high.y + slack) << what;
        const float fill = std::max((right - left) / (high.x - low.x), (top - bottom) / (high.y - low.y));
        EXPECT_GE(fill, 0.85f) << what;
    }
}

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1536, 2048}, {1080, 1920}, {1080, 2160}, {1080, 2340}, {1080, 2520},
                             {1200, 1200}, {1920, 1080}};

TEST_F(BoardFit, EveryShippedLevelFillsTheFreeBandClearOfTheBars) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        eng::Screen::SetSize(shape.width, shape.height);
        ExpectLevelsFit(map, camera);
    }
    eng::Screen::SetSize(720, 1280);
}

// The game started on a screen of each shape, its camera as the start scene
// makes it.
class BoardFitOnStart : public game_test::GameSession, public ::testing::WithParamInterface<Shape> {
protected:
    BoardFitOnStart() {
        startWidth = GetParam().width;
        startHeight = GetParam().height;
    }
};

TEST_P(BoardFitOnStart, EveryShippedLevelFillsTheBandOfAGameStartedOnThatScreen) {
    ExpectLevelsFit(map, camera);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFitOnStart, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
