#pragma once
// What a `dump` line shows: the game as a player would meet it, read from
// the services and the scene (never changing them).
//
//   {"time": seconds of frame time,
//    "screens": full names of the screens shown, in drawing order,
//    "stored": the stored player values, "temp": the temporary ones,
//    "board": {"cols", "rows", "cells": cells[col][row] = [floor, occupant]},
//    "moves": the temporary "MoveStep", "stop": the board input's stop flag,
//    "locked": the button lock, "log": log lines since the last dump}
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace session {

// The floor and occupant names of a cell ("HOME", "PEOPLE"); a value
// outside the lists is given as its number.
eng::Json FloorName(int floor);
eng::Json OccupantName(int occupant);

// The screens shown: the children of "GUIParent" registered as screens and
// active, in sibling (drawing) order.
std::vector<std::string> ShownScreens();

eng::Json DumpBoard();
eng::Json DumpState(const std::vector<std::string>& log);

}  // namespace session
