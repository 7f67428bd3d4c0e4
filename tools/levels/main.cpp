// vandrel-levels: the level designer's tool. See docs/levels.md.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/levels/Commands.h"

int main(int argc, char** argv) {
    // The tool reports every fault itself; the rule code's own log lines
    // would only repeat them.
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    std::vector<std::string> args(argv + 1, argv + argc);
    return levels::RunCommand(args, std::cout, std::cerr);
}
