/*
 * Collects the game's current state into one JSON object. DumpState combines the engine time, the
 * shown screens, the two bags of player values, the board, the control flags and the caller's log
 * lines. The services it looks up may be absent; their parts then come out empty, so a dump never
 * depends on them being there.
 */
#include "app/session/SessionDump.h"

#include <cmath>

#include "board/ControlManager.h"
#include "engine/core/Time.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "screens/GUIManager.h"

namespace session {

namespace {

// The value is the index into names, so their order must follow the enum's numbers: for floors, 2
// gives "HOME" while 3 gives the number 3.
eng::Json Names(int value, std::initializer_list<const char*> names) {
    if (value >= 0 && value < static_cast<int>(names.size())) return eng::JsonValue::String(names.begin()[value]);
    return eng::JsonValue::Int(value);
}

// Cloned so that the dump stays as it was when taken, whatever the game does to the bag later. A
// missing bag, or one that is not an object, becomes {}.
eng::Json CopyOrEmpty(const eng::Json& bag) {
    return bag && bag->IsObject() ? bag->Clone() : eng::JsonValue::Object();
}

}  // namespace

eng::Json FloorName(int floor) { return Names(floor, {"NONE", "NORMAL", "HOME"}); }

eng::Json OccupantName(int occupant) {
    return Names(occupant, {"NONE", "OBS", "PEOPLE", "FRIEND1_2", "FRIEND2_1", "FRIEND_UP", "FRIEND_RIGHT"});
}

std::vector<std::string> ShownScreens() {
    std::vector<std::string> shown;
    auto* gui = SC::GetC<GUIManager>();
    if (!gui) return shown;
    eng::Node* parent = gui->GetCommonNodeBase("GUIParent").Get();
    if (!parent) return shown;
    for (eng::Node* child : parent->Children()) {
        auto it = gui->loadGUINode.find(child->Name());
        // The name alone is not enough: the child must be the very node registered under it.
        if (it != gui->loadGUINode.end() && it->second == child && child->ActiveInHierarchy())
            shown.push_back(child->Name());
    }
    return shown;
}

eng::Json DumpBoard() {
    eng::Json board = eng::JsonValue::Object();
    eng::Json cells = eng::JsonValue::Array();
    auto* map = SC::GetC<MapManager>();
    int cols = 0;
    int rows = 0;
    // Without map data the result is 0 columns, 0 rows and no cells, not an error.
    if (map && map->MapData) {
        cols = map->maxCols;
        rows = map->maxRows;
        // Columns are the outer array, so cells[3][1] is column 3, row 1.
        for (int col = 0; col < cols; ++col) {
            eng::Json column = eng::JsonValue::Array();
            for (int row = 0; row < rows; ++row) {
                eng::Json cell = eng::JsonValue::Array();
                SquarePtr square = map->GetData(col, row);
                // A position without a square gives [null, null], which keeps the later rows at
                // their own index.
                cell->Push(square ? FloorName(static_cast<int>(square->floor)) : eng::JsonValue::Null());
                cell->Push(square ? OccupantName(static_cast<int>(square->obstacle)) : eng::JsonValue::Null());
                column->Push(cell);
            }
            cells->Push(column);
        }
    }
    board->Set("cols", eng::JsonValue::Int(cols));
    board->Set("rows", eng::JsonValue::Int(rows));
    board->Set("cells", cells);
    return board;
}

eng::Json DumpState(const std::vector<std::string>& log) {
    eng::Json dump = eng::JsonValue::Object();
    // Microseconds are plenty and keep sums of 1/60 s readable (1, not 1.0000000794).
    dump->Set("time", eng::JsonValue::Number(std::round(eng::Time::time * 1e6) / 1e6));
    eng::Json screens = eng::JsonValue::Array();
    for (const std::string& name : ShownScreens()) screens->Push(eng::JsonValue::String(name));
    dump->Set("screens", screens);
    auto* role = SC::GetC<RoleData>();
    dump->Set("stored", CopyOrEmpty(role ? role->storeProp : nullptr));
    eng::Json temp = CopyOrEmpty(role ? role->customProp : nullptr);
    dump->Set("temp", temp);
    dump->Set("board", DumpBoard());
    // Read from the copy made above, so it agrees with `temp`; a missing or non-numeric count is
    // shown as 0.
    eng::Json moves = eng::JsonGet(temp, "MoveStep");
    dump->Set("moves", moves && moves->IsNumber() ? moves->Clone() : eng::JsonValue::Int(0));
    dump->Set("stop", eng::JsonValue::Bool(ControlManager::stop));
    dump->Set("locked", eng::JsonValue::Bool(SC::Btn_Interactable));
    eng::Json lines = eng::JsonValue::Array();
    // Building a dump leaves the log untouched, so a condition can be tested many times between
    // printed dumps.
    for (const std::string& line : log) lines->Push(eng::JsonValue::String(line));
    dump->Set("log", lines);
    return dump;
}

}  // namespace session
