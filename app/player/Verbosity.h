#pragma once
// How much the player writes to the terminal: warnings and errors only,
// unless "--verbose" is among the arguments, which adds the information
// lines. TakeVerboseOption removes every "--verbose" from `args` and sets the
// log's minimum level from it; it hands back whether it was there.
#include <string>
#include <vector>

bool TakeVerboseOption(std::vector<std::string>& args);
