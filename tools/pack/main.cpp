// vandrel-pack SOURCE_DIR OUT_DIR: packs the project's data folder into the
// game's streaming-assets folder (see tools/pack/Pack.h).
#include <iostream>
#include <string>
#include <vector>

#include "framework/CHelper.h"
#include "tools/pack/Pack.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The same key text the game decodes its ".aka" files with.
    return pack::RunPackTool(args, CHelper::KeyText(), std::cout, std::cerr);
}
