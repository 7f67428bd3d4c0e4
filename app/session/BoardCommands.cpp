/*
 * Turns commands that name board cells into pointer input at screen pixels. The check functions
 * test only the words; the run functions parse them again and ask StartGesture for a point that
 * can be pressed and for the world vectors of one cell step. Each later finger position is worked
 * out in world space from that start and projected through the main camera, so the movement
 * follows the board as it is shown. An empty string means success throughout, and other text is
 * the reason for failing.
 */
#include "app/session/BoardCommands.h"

#include <cmath>
#include <cstdio>

#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "app/session/SessionDump.h"
#include "board/ControlManager.h"
#include "engine/render/Camera.h"
#include "engine/input/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"

namespace session {

namespace {

constexpr float kSwipeCells = 0.6f;
constexpr double kMaxDragCells = 100.0;
// A drag moves at most this many cells per frame, in at least kMinDragFrames.
constexpr double kDragCellsPerFrame = 0.25;
constexpr int kMinDragFrames = 4;
// Frames held at the end of a drag, so the block catches up with the finger.
constexpr int kDragHoldFrames = 3;

// One step on the board as column and row offsets; rows count upwards, so "up" is row +1.
struct Direction {
    const char* name;
    int col;
    int row;
};
constexpr Direction kDirections[] = {{"up", 0, 1}, {"down", 0, -1}, {"left", -1, 0}, {"right", 1, 0}};

// The result points into the constant table and stays valid; it is null for an unknown word.
const Direction* FindDirection(const std::string& word) {
    for (const Direction& d : kDirections)
        if (word == d.name) return &d;
    return nullptr;
}

// Tests the form of the words only, as the board's size is first looked at in StartGesture. The
// upper limit keeps the later casts to int in range.
std::string CheckCell(const std::vector<std::string>& w) {
    long long col = 0;
    long long row = 0;
    if (!ParseInt(w[1], &col) || !ParseInt(w[2], &row) || col < 0 || row < 0 || col > 10000 || row > 10000)
        return "a cell is a column and a row, whole numbers from 0, not " + w[1] + " " + w[2];
    return "";
}

std::string CellText(int col, int row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

// Where a gesture on a cell starts: the press pixel, the finger's world
// point as the game measures it (at the depth of the piece's node), and the
// world vectors of one cell to the right and one row up.
struct Gesture {
    eng::Vector2 press;
    eng::Vector3 start;
    eng::Vector3 colStep;
    eng::Vector3 rowStep;
    float depth = 0;
};

eng::Vector2 Pixel(const eng::Vector3& screen) { return {screen.x, screen.y}; }

// The points of a collider's box a press may aim at, centre first.
std::vector<eng::Vector3> AimPoints(const eng::BoxCollider& box) {
    // Offsets are fractions of the box's full size from its centre, so they stay inside as long as
    // they are below 0.5: with a height of 2, 0.45 gives 0.9 of the 1.0 up to the top. The 36
    // points are in the piece's local space, and the caller must transform them.
    std::vector<eng::Vector3> points;
    const float ys[] = {0.0f, 0.25f, 0.45f, -0.25f};
    const float sides[] = {0.0f, 0.3f, -0.3f};
    for (float y : ys)
        for (float x : sides)
            for (float z : sides)
                points.push_back(box.center + eng::Vector3(box.size.x * x, box.size.y * y, box.size.z * z));
    return points;
}

// Fills *g completely only when it returns "". *cellOut is set as soon as the cell is found, so it
// may be set on a failure too.
std::string StartGesture(int col, int row, Gesture* g, SquarePtr* cellOut) {
    auto* map = SC::GetC<MapManager>();
    eng::Camera* camera = eng::Camera::Main();
    if (!map || !map->MapData) return "there is no board";
    if (!camera) return "there is no main camera";
    SquarePtr cell = map->GetData(col, row);
    if (!cell) return "the cell " + CellText(col, row) + " is not on the " + std::to_string(map->maxCols) + " x " +
                      std::to_string(map->maxRows) + " board";
    *cellOut = cell;
    eng::Node* piece = cell->obsItem.Get();
    // Cell positions are local to the parent of the pieces. An empty cell has no piece to take the
    // parent from, so peopleParent stands in for it.
    eng::Node* space = piece ? piece->Parent() : map->peopleParent.Get();
    auto world = [&](int c, int r) {
        eng::Vector3 local = map->GetPosByCR(c, r);
        return space ? space->TransformPoint(local) : local;
    };
    eng::Vector3 here = world(col, row);
    // As differences of two transformed points, the steps carry the parent's transform but not its
    // position, and can be added to any world point.
    g->colStep = world(col + 1, row) - here;
    g->rowStep = world(col, row + 1) - here;
    eng::Vector3 aim = here;
    // The cell data names an occupant but there is no node to aim at, so pressing the bare cell
    // would not touch what the script means.
    if (!piece && cell->obstacle != ObsType::NONE)
        return "the cell " + CellText(col, row) + " holds " +
               eng::JsonText(OccupantName(static_cast<int>(cell->obstacle))) + " but no node of it is on the board";
    if (!piece && eng::UI::Raycast(Pixel(camera->WorldToScreenPoint(here))))
        return "the cell " + CellText(col, row) + " lies under " +
               eng::UI::Raycast(Pixel(camera->WorldToScreenPoint(here)))->node()->Path() + ", which takes the touch";
    if (piece) {
        auto* box = piece->GetComponent<eng::BoxCollider>();
        if (!box) return "the piece at " + CellText(col, row) + " has no collider to touch";
        bool reached = false;
        std::string cover;
        for (const eng::Vector3& local : AimPoints(*box)) {
            eng::Vector3 point = piece->TransformPoint(local);
            eng::Vector2 pixel = Pixel(camera->WorldToScreenPoint(point));
            // A widget over the piece takes the press before the board does.
            if (eng::Graphic* widget = eng::UI::Raycast(pixel)) {
                // Keeps only the first cover found, which belongs to the point nearest the front
                // of the aim list.
                if (cover.empty()) cover = widget->node()->Path();
                continue;
            }
            eng::Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y, 0.0f});
            eng::RaycastHit hit;
            // Uses ControlManager's own distance and layer mask, so a point accepted here is one
            // its pick can reach too.
            if (eng::Physics::Raycast(ray, ControlManager::kPickDistance, ControlManager::kPickLayerMask, &hit)) {
                // Another piece may stand in front along the ray, so only a hit on this very node
                // counts; otherwise the next aim point is tried.
                if (hit.node == piece) {
                    aim = point;
                    reached = true;
                    break;
                }
                if (hit.node && cover.empty()) cover = hit.node->Path();
            }
        }
        if (!reached)
            return "no point of the piece at " + CellText(col, row) + " can be touched" +
                   (cover.empty() ? std::string(" (the pick's ray cast does not reach it)") : " (" + cover + " covers it)");
    }
    g->press = Pixel(camera->WorldToScreenPoint(aim));
    eng::Rect screen(0, 0, static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height));
    if (!screen.Contains(g->press)) {
        char where[64];
        std::snprintf(where, sizeof where, "(%g, %g)", g->press.x, g->press.y);
        return "the piece at " + CellText(col, row) + " is off the screen, at " + where;
    }
    // The depth is that of the piece's node, not of the touched collider point. Unprojecting the
    // press pixel at this depth gives a start from which one cell step moves the finger by one
    // cell in the piece's plane.
    g->depth = camera->WorldToScreenPoint(piece ? piece->Position() : here).z;
    g->start = camera->ScreenToWorldPoint({g->press.x, g->press.y, g->depth});
    return "";
}

// Uses the main camera without a null test, so call it only after StartGesture has succeeded.
eng::Vector2 PixelOf(const eng::Vector3& world) { return Pixel(eng::Camera::Main()->WorldToScreenPoint(world)); }

}  // namespace

std::string CheckSwipe(const std::vector<std::string>& w) {
    std::string error = CheckCell(w);
    if (error.empty() && !FindDirection(w[3])) error = "the direction is up, down, left or right, not " + w[3];
    return error;
}

std::string RunSwipe(Session& s, const std::vector<std::string>& w) {
    long long col = 0;
    long long row = 0;
    ParseInt(w[1], &col);
    ParseInt(w[2], &row);
    // Not tested for null: CheckSwipe has to have accepted the word.
    const Direction* dir = FindDirection(w[3]);
    Gesture g;
    SquarePtr cell;
    std::string error = StartGesture(static_cast<int>(col), static_cast<int>(row), &g, &cell);
    if (!error.empty()) return error;
    // For "left" the column offset is -1, so the end lies 0.6 of a column step to the left of the
    // start.
    eng::Vector2 end =
        PixelOf(g.start + (g.colStep * static_cast<float>(dir->col) + g.rowStep * static_cast<float>(dir->row)) *
                              kSwipeCells);
    s.Press(g.press);
    s.Move(end);
    s.Release(end);
    return "";
}

std::string CheckDrag(const std::vector<std::string>& w) {
    std::string error = CheckCell(w);
    double cells = 0;
    // The limit also bounds the length of the run: 100 cells at 0.25 a frame make 400 moving
    // frames.
    if (error.empty() && (!ParseFloat(w[3], &cells) || std::abs(cells) > kMaxDragCells))
        error = "the cells to drag are a number from -100 to 100, not " + w[3];
    return error;
}

std::string RunDrag(Session& s, const std::vector<std::string>& w) {
    long long col = 0;
    long long row = 0;
    double cells = 0;
    ParseInt(w[1], &col);
    ParseInt(w[2], &row);
    ParseFloat(w[3], &cells);
    Gesture g;
    SquarePtr cell;
    std::string error = StartGesture(static_cast<int>(col), static_cast<int>(row), &g, &cell);
    if (!error.empty()) return error;
    // The kind of block fixes the axis: FRIEND1_2 slides along its column and FRIEND2_1 along its
    // row. Any other occupant is refused before the pointer is pressed.
    bool vertical = cell->obstacle == ObsType::FRIEND1_2;
    if (!vertical && cell->obstacle != ObsType::FRIEND2_1)
        return "the cell " + CellText(static_cast<int>(col), static_cast<int>(row)) + " holds " +
               eng::JsonText(OccupantName(static_cast<int>(cell->obstacle))) + ", not a friend block's anchor";
    eng::Vector3 axis = vertical ? g.rowStep : g.colStep;
    // The distance counts without its sign: 2 or -2 cells take 8 frames, while 0.5 cells would
    // take 2 and is raised to 4.
    int frames = std::max(kMinDragFrames, static_cast<int>(std::ceil(std::abs(cells) / kDragCellsPerFrame)));
    s.Press(g.press);
    eng::Vector2 at = g.press;
    for (int i = 1; i <= frames + kDragHoldFrames; ++i) {
        // With 2 cells over 8 frames this runs 0.25, 0.5 and so on up to 2. Past the last moving
        // frame min keeps it at the full distance, which makes the hold.
        double part = cells * std::min(i, frames) / frames;
        at = PixelOf(g.start + axis * static_cast<float>(part));
        s.Move(at);
    }
    // Released at the last held position, so letting go adds no movement of its own.
    s.Release(at);
    return "";
}

}  // namespace session
