#include "board/BoardCamera.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardFraming.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/CameraManager.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "screens/GuideManager.h"

namespace {
// Design values of the game screen's bars (canvas units from the edges of
// a 720 x 1280 canvas), used when GameConfig does not say.
constexpr float kBandTop = 225.0f;
constexpr float kBandGuideTop = 405.0f;
constexpr float kBandBottom = 235.0f;
constexpr float kBandButtonsBottom = 115.0f;
constexpr float kBandMargin = 10.0f;
constexpr float kDesignWidth = 720.0f;
// The pieces stand this high over the floor (a person's head), the floor
// slabs reach this far below it.
constexpr float kPieceTop = 0.9f;
constexpr float kFloorBottom = -0.12f;

float Config(const char* key, float fallback) {
    auto* configs = SC::GetC<ConfigManager>();
    return configs ? configs->GetVF(key, fallback) : fallback;
}

eng::Canvas* RootCanvas() {
    eng::Node* node = eng::Scene::Find("Canvas");
    eng::Canvas* canvas = node ? node->GetComponent<eng::Canvas>() : nullptr;
    return canvas ? canvas->RootCanvas() : nullptr;
}
}  // namespace

namespace BoardCamera {

CanvasBand Band(bool guide, bool hint) {
    CanvasBand band;
    eng::Canvas* canvas = RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const eng::Vector2 size = canvas ? canvas->CanvasSize() : eng::Vector2(720.0f, 1280.0f);
    const float margin = Config("BoardBandMargin", kBandMargin);
    const float width = std::min(size.x, kDesignWidth);
    const float top = guide ? Config("BoardBandGuideTop", kBandGuideTop) : Config("BoardBandTop", kBandTop);
    band.left = -width / 2 + margin;
    band.right = width / 2 - margin;
    band.top = size.y / 2 - static_cast<float>(eng::Screen::safeTop) / scale - top - margin;
    const float bottom =
        hint ? Config("BoardBandBottom", kBandBottom) : Config("BoardBandButtonsBottom", kBandButtonsBottom);
    band.bottom = -size.y / 2 + static_cast<float>(eng::Screen::safeBottom) / scale + bottom + margin;
    return band;
}

std::vector<eng::Vector3> BoardPoints() {
    std::vector<eng::Vector3> points;
    MapManager* map = SC::GetC<MapManager>();
    if (!map || map->maxCols <= 0 || map->maxRows <= 0) return points;
    const float hw = map->squareWidth / 2, hh = map->squareHeight / 2;
    eng::Node* parent = map->peopleParent ? map->peopleParent.Get() : nullptr;
    auto box = [&](std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1, float y0, float y1) {
        const eng::Vector3 low = map->GetPosByCR(c0, r0);
        const eng::Vector3 high = map->GetPosByCR(c1, r1);
        for (float x : {low.x - hw, high.x + hw})
            for (float z : {low.z - hh, high.z + hh})
                for (float y : {y0, y1}) {
                    eng::Vector3 p{x, y, z};
                    points.push_back(parent ? parent->TransformPoint(p) : p);
                }
    };
    // The floor, then the box of each piece as the level starts: a person
    // who later jumps to an empty back row reaches into the band's margin
    // at most.
    box(0, 0, map->maxCols - 1, map->maxRows - 1, kFloorBottom, 0.0f);
    for (std::int32_t col = 0; col < map->maxCols; ++col)
        for (std::int32_t row = 0; row < map->maxRows; ++row) {
            SquarePtr cell = map->GetData(col, row);
            if (cell && cell->obstacle != ObsType::NONE) box(col, row, col, row, 0.0f, kPieceTop);
        }
    return points;
}

namespace {
// The last framing: the board it was for (MapManager::buildStamp), its
// points as the level started, and the band chosen.
struct Framed {
    // The board's cells it was for: a new level (or a new board service)
    // has new cells, whatever address they get.
    std::weak_ptr<SquareArray> cells;
    std::uint64_t stamp = ~std::uint64_t(0);
    std::vector<eng::Vector3> points;
    bool guide = false;
    bool hint = false;
};
Framed& Last() {
    static Framed last;
    return last;
}

bool Same(const Framed& last, const MapManager* map) {
    const std::shared_ptr<SquareArray>& cells = map->MapData;
    return cells && !last.cells.expired() && !last.cells.owner_before(cells) && !cells.owner_before(last.cells) &&
           last.stamp == map->buildStamp;
}

void Place(const std::vector<eng::Vector3>& points, bool guide, bool hint) {
    eng::Camera* camera = eng::Camera::Main();
    eng::Canvas* canvas = RootCanvas();
    auto* cameras = SC::GetC<CameraManager>();
    if (!camera || !camera->node() || !canvas || !cameras || !cameras->mainCameraNode || points.empty()) return;
    const CanvasBand band = Band(guide, hint);
    const float w = static_cast<float>(std::max(1, eng::Screen::width));
    const float h = static_cast<float>(std::max(1, eng::Screen::height));
    const eng::Vector2 low = canvas->CanvasToScreen({band.left, band.bottom});
    const eng::Vector2 high = canvas->CanvasToScreen({band.right, band.top});
    ViewBand view{low.x / w, high.x / w, low.y / h, high.y / h};
    FramingLens lens{camera->node()->Rotation(), camera->fieldOfView, camera->Aspect()};
    eng::Vector3 centre{0, 0, 0};
    for (const eng::Vector3& p : points) centre += p;
    centre = centre / static_cast<float>(points.size());
    const eng::Vector3 eye = FrameCameraPosition(lens, points, view, centre);
    // The camera may sit below its holder; the holder moves it.
    const eng::Vector3 offset = camera->node()->Position() - cameras->mainCameraNode->Position();
    cameras->SetMainPos(eye - offset);
}

// Whether the level on the board teaches (no hint button then) and whether
// its hint button may show.
void BandKind(bool& guide, bool& hint) {
    auto* guides = SC::GetC<GuideManager>();
    MapManager* map = SC::GetC<MapManager>();
    guide = guides && guides->InGuide();
    hint = !guide && map && !map->TipStepList.empty();
}
}  // namespace

void Frame() {
    MapManager* map = SC::GetC<MapManager>();
    if (!map) return;
    Framed& last = Last();
    // A board framed before keeps the points it had as its level started,
    // so a resize in the middle of a level frames the same box.
    if (!Same(last, map) || last.points.empty()) {
        last.points = BoardPoints();
        last.cells = map->MapData;
        last.stamp = map->buildStamp;
    }
    BandKind(last.guide, last.hint);
    Place(last.points, last.guide, last.hint);
}

void Refit() {
    MapManager* map = SC::GetC<MapManager>();
    if (!map) return;
    Framed& last = Last();
    bool guide = false, hint = false;
    BandKind(guide, hint);
    if (Same(last, map) && guide == last.guide && hint == last.hint) return;
    Frame();
}

}  // namespace BoardCamera
