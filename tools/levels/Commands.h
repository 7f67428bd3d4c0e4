#pragma once
// The command line of vandrel-levels. Output is JSON on `out` (the check
// command writes one line per level); errors go to `err`. The result is the
// exit status: 0 done, 1 failed, 2 bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// args are the words after the program name: {"show", "3.txt"}.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text.
std::string Usage();

}  // namespace levels
