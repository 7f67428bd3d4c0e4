#pragma once
// Level files as text: reading and writing them, and putting a solution in
// as the in-game recorder does (step lines first, each ending in CR LF, then
// the level without its old step lines).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelTypes.h"

namespace levels {

// The whole file; none (and *error set) when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error);
// Replaces the file with text (through a temporary file beside it, so a
// failed write never leaves half a level). False and *error on failure.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error);

// "Step" number "-" col "-" row "-" targetCol "-" targetRow, then CR LF.
std::string StepLine(int number, const Move& move);
// The text without its step lines (lines beginning with "Step"), each
// removed with its line feed; every other byte stays as it was. A leading
// UTF-8 byte-order mark is kept first and is no part of the first line.
std::string WithoutStepLines(const std::string& text);
// The recorder's layout: the solution's step lines numbered from 1, then the
// text without its old step lines. A UTF-8 byte-order mark stays in front.
std::string WithSolution(const std::string& text, const std::vector<Move>& solution);

// The level files of a folder: every "N.txt" (N a whole number), by N.
std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& folder);

}  // namespace levels
