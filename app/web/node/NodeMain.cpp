// The scripted-session runner of the browser build, run under Node with the
// machine's own files (NODERAWFS): the same command line as the desktop
// game's scripted mode (app/session/SessionMain.h), so the session tests can
// hold the wasm build to the same behaviour as the native one.
//
//   node --no-experimental-fetch vandrel-node.js --script FILE [--seed N] ...
//   node --no-experimental-fetch vandrel-node.js --replay-script LEVEL ...
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/session/ScreenshotWindow.h"
#include "app/session/SessionMain.h"
#include "engine/io/AppInfo.h"
#include "puzzle/Designer.h"

namespace session {

std::unique_ptr<ScreenshotWindow> OpenScreenshotWindow(int, int, std::string* error) {
    *error = "the wasm session runner has no window; screenshots are the desktop player's";
    return nullptr;
}

}  // namespace session

int main(int argc, char** argv) {
    try {
        std::vector<std::string> rest = eng::AppInfo::ParseCommandLine(argc, argv);
        std::string designerError;
        if (!Designer::TakeOption(rest, &designerError)) {
            std::fprintf(stderr, "vandrel: %s\n", designerError.c_str());
            return 2;
        }
        if (!session::WantsScript(rest)) {
            std::fprintf(stderr, "usage: vandrel-node.js --script FILE [options] | --replay-script LEVEL\n");
            return 2;
        }
        return session::RunFromCommandLine(rest);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vandrel: %s\n", e.what());
        return 1;
    }
}
