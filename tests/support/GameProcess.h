#pragma once
// Runs the built game executable as a player or CI would, with a persistent
// folder of its own, and hands back its exit status and output.
#include <string>

namespace testsupport {

struct GameRun {
    int status = -1;      // the exit status; -1 when it did not exit normally
    std::string output;   // stdout, and stderr too unless asked to keep them apart
    std::string errors;   // stderr when kept apart
};

// A fresh, empty folder under the temporary folder, named after the running
// test and the tag; removed by the caller (or left for a look after a failure).
std::string FreshFolder(const std::string& tag);

// Runs build/app/vandrel with "--persistent DIR" and args (shell words).
// With separate, stdout goes to output and stderr to errors.
GameRun RunGame(const std::string& persistent, const std::string& args, bool separate = false);

// "--data <build>/data": the packed game data of this build.
std::string PackedDataOption();

// Writes text to a file (a script for a run).
void WriteFile(const std::string& path, const std::string& text);

}  // namespace testsupport
