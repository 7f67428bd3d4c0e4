// The configured camera shows the whole board of every shipped level, on
// every screen shape from 9:16 to 9:21, clear of the game screen's bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "screens/AdaptionCamera.h"
#include "tests/support/GameSession.h"

namespace {

namespace fs = std::filesystem;

// The game screen's bars, in canvas units of the 720-wide design: the level,
// move and gold read-outs above, the buttons below. Pinned to the screen's
// edges, they keep this height on every screen shape.
constexpr float kTopBar = 200.0f;
constexpr float kBottomBar = 200.0f;
// The highest point of a piece above its cell (an obstacle, a person).
constexpr float kPieceHeight = 1.0f;

class BoardFit : public game_test::GameSession {};

// The shipped levels, in file order.
std::vector<fs::path> ShippedLevels() {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(VANDREL_SOURCE_DIR "/data/Resources/Levels"))
        if (entry.path().extension() == ".txt") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Loads each level on the board and expects every corner of every cell with
// a floor, at the floor and at a piece's height, on a screen of this size
// through the camera as it is, clear of the bars.
void ExpectLevelsFit(MapManager* map, eng::Camera* camera, int width, int height) {
    const std::vector<fs::path> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    const float scale = static_cast<float>(width) / 720.0f;
    const float low = kBottomBar * scale;
    const float high = static_cast<float>(height) - kTopBar * scale;
    for (const fs::path& level : levels) {
        std::optional<std::string> text = eng::Files::Read(level.string());
        ASSERT_TRUE(text) << level;
        map->SetMapData(*text);
        float worstMargin = 1e9f;
        for (const SquarePtr& cell : *map->GetMapData()) {
            if (!cell || cell->floor == FloorType::NONE) continue;
            eng::Vector3 centre = map->GetPosByCR(cell->col, cell->row);
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f})
                    for (float y : {0.0f, kPieceHeight}) {
                        eng::Vector3 corner = centre + eng::Vector3(dx * map->squareWidth, y, dz * map->squareHeight);
                        eng::Vector3 s = camera->WorldToScreenPoint(corner);
                        EXPECT_GT(s.z, 0.0f);
                        worstMargin =
                            std::min({worstMargin, s.x, static_cast<float>(width) - s.x, s.y - low, high - s.y});
                    }
        }
        EXPECT_GE(worstMargin, 0.0f) << level.filename() << " (" << map->maxCols << "x" << map->maxRows << ")";
    }
}

constexpr int kWidth = 1080;
constexpr int kHeights[] = {1920, 2160, 2340, 2520};  // 9:16, 9:18, 9:19.5, 9:21

TEST_F(BoardFit, EveryShippedLevelLiesInsideTheScreenClearOfTheBars) {
    eng::Node* cameraNode = camera->node();
    const float designFov = camera->fieldOfView;
    for (int height : kHeights) {
        SCOPED_TRACE(height);
        eng::Screen::SetSize(kWidth, height);
        camera->fieldOfView = designFov;
        auto* adaption = cameraNode->AddComponent<AdaptionCamera>();
        ASSERT_GT(camera->fieldOfView, designFov - 1e-3f);
        ExpectLevelsFit(map, camera, kWidth, height);
        adaption->Destroy();
    }
    eng::Screen::SetSize(720, 1280);
}

// The game started on a screen of each shape, its camera as the start scene
// makes it.
class BoardFitOnStart : public game_test::GameSession, public ::testing::WithParamInterface<int> {
protected:
    BoardFitOnStart() {
        startWidth = kWidth;
        startHeight = GetParam();
    }
};

TEST_P(BoardFitOnStart, TheStartSceneCameraShowsEveryShippedLevelWhole) {
    ExpectLevelsFit(map, camera, kWidth, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFitOnStart, ::testing::ValuesIn(kHeights));

}  // namespace
