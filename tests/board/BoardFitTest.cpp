// The configured camera shows the whole board of every shipped level, on
// every screen shape from 9:16 to 9:21, clear of the game screen's bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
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

TEST_F(BoardFit, EveryShippedLevelLiesInsideTheScreenClearOfTheBars) {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(VANDREL_SOURCE_DIR "/data/Resources/Levels"))
        if (entry.path().extension() == ".txt") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    ASSERT_FALSE(levels.empty());

    eng::Node* cameraNode = camera->node();
    const float designFov = camera->fieldOfView;
    const int width = 1080;
    for (int height : {1920, 2160, 2340, 2520}) {  // 9:16, 9:18, 9:19.5, 9:21
        SCOPED_TRACE(height);
        eng::Screen::SetSize(width, height);
        camera->fieldOfView = designFov;
        auto* adaption = cameraNode->AddComponent<AdaptionCamera>();
        ASSERT_GT(camera->fieldOfView, designFov - 1e-3f);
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
                            eng::Vector3 corner =
                                centre + eng::Vector3(dx * map->squareWidth, y, dz * map->squareHeight);
                            eng::Vector3 s = camera->WorldToScreenPoint(corner);
                            EXPECT_GT(s.z, 0.0f);
                            worstMargin = std::min({worstMargin, s.x, static_cast<float>(width) - s.x, s.y - low,
                                                    high - s.y});
                        }
            }
            EXPECT_GE(worstMargin, 0.0f) << level.filename() << " (" << map->maxCols << "x" << map->maxRows << ")";
        }
        adaption->Destroy();
    }
    eng::Screen::SetSize(720, 1280);
}

}  // namespace
