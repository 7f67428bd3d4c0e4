// The game's executable. The desktop player (window, rendering, audio
// output) is not built yet, so the game runs headless: it loads the start
// scene from the packed data, steps frames and reports what start-up did.
//
//   vandrel [--data DIR] [--persistent DIR] [--platform NAME] [--frames N] [--designer DIR]
//   vandrel --script FILE [--seed N] ...   a scripted session (docs/sessions.md)
//
// With --frames N it runs N frames of 1/60 s and, after the report, exits 0
// when start-up got through to the start screen's request, 1 otherwise.
// Without it, it says that there is no player yet, runs start-up on the real
// clock for a few seconds, reports and exits 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/SessionMain.h"
#include "engine/AppInfo.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "framework/ConfigManager.h"
#include "framework/PlatformScene.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "screens/GUIManager.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: vandrel [--data DIR] [--persistent DIR] [--app-data DIR] [--platform NAME] [--frames N]\n"
                 "               [--designer DIR]\n"
                 "  --data DIR        the packed data folder (streaming assets)\n"
                 "  --persistent DIR  where the save file lives\n"
                 "  --app-data DIR    the application data folder (default: the data folder)\n"
                 "  --platform NAME   the platform to behave as (default LinuxPlayer)\n"
                 "  --frames N        run N frames of 1/60 s headless, report and exit\n"
                 "  --script FILE     run a scripted session (--seed N fixes the random choices)\n"
                 "  --designer DIR    run as a level designer: the developer panel on, levels read from\n"
                 "                    and recordings written into DIR (docs/levels.md)\n");
}

// What start-up reached, honestly: nothing is drawn headless, so a shown
// screen is only a switched-on node. True when start-up got through to the
// start screen's request.
bool Report() {
    auto* configs = SC::GetC<ConfigManager>();
    auto* gui = SC::GetC<GUIManager>();
    if (!configs) {
        std::printf("vandrel: start-up did not run (no GameManager in the start scene?)\n");
        return false;
    }
    if (!configs->config) {
        std::printf("vandrel: start-up stopped before GameConfig was read (see the log above)\n");
        return false;
    }
    if (!configs->IsStart) {
        std::printf("vandrel: start-up stopped inside the configuration chain (see the log above); "
                    "%zu registered file(s) not loaded\n",
                    configs->loadArray.size());
        return false;
    }
    bool startScreen = gui && gui->loadMarkDic.count(GUIManager::FullName("StartGUI"));
    bool shown = gui && gui->IsGUIShow("StartGUI");
    std::printf("vandrel: the configuration chain is through; %s\n",
                !startScreen ? "the start screen has not been requested yet (the \"Map\" template is not in)"
                : shown      ? "the start screen was requested and is shown (nothing is drawn headless)"
                             : "the start screen was requested; its template has not arrived");
    return startScreen;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> rest = eng::AppInfo::ParseCommandLine(argc, argv);
    if (session::WantsScript(rest)) return session::RunFromCommandLine(rest);
    long frames = -1;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--frames" && i + 1 < rest.size()) {
            char* end = nullptr;
            frames = std::strtol(rest[i + 1].c_str(), &end, 10);
            if (*end != '\0' || frames < 0) {
                Usage();
                return 2;
            }
            ++i;
        } else if (rest[i] == "--designer" && i + 1 < rest.size()) {
            if (!Designer::SetLevelsFolder(rest[++i])) {
                std::fprintf(stderr, "vandrel: --designer: %s is not a folder\n", rest[i].c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "vandrel: unknown argument %s\n", rest[i].c_str());
            Usage();
            return 2;
        }
    }

    // URLs of the packed data are "file://" + this folder: make it absolute.
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(eng::AppInfo::StreamingAssetsPath(), ignored);
    if (!ignored) eng::AppInfo::SetStreamingAssetsPath(absolute.lexically_normal().string());

    try {
        std::string scenePath = eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene);
        std::string error;
        auto roots = PlatformScene::LoadFile(scenePath, &error);
        if (roots.empty()) {
            std::fprintf(stderr, "vandrel: cannot load the start scene %s: %s\n", scenePath.c_str(), error.c_str());
            return 1;
        }
        if (frames >= 0) {
            for (long i = 0; i < frames; ++i) eng::Engine::Tick(1.0f / 60.0f);
            std::printf("vandrel: ran %ld frame(s) headless\n", frames);
            return Report() ? 0 : 1;
        }
        std::printf("vandrel: the desktop player (window, rendering) is not built yet; "
                    "running start-up headless on the real clock for 5 s (use --frames N to choose)\n");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        eng::Engine::RunLoop([&] { return std::chrono::steady_clock::now() < until; });
        Report();
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vandrel: %s\n", e.what());
        return 1;
    }
}
