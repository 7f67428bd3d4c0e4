#pragma once
// Runs a program of the pack's toolchain (rsvg-convert, pyftsubset) directly,
// without a shell, with no input and its output thrown away; what it wrote
// to its error stream comes back.
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct ToolRun {
    bool started = false;   // false: the program could not be run at all
    int status = -1;        // its exit status; -1 when it did not exit normally
    std::string complaint;  // its error stream, trailing blanks trimmed
    std::string why;        // why it could not start
};

// argv[0] is the program (looked up in PATH, or a path); `scratch` a file
// the error stream goes through, removed afterwards.
ToolRun RunTool(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

}  // namespace pack
