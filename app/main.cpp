// The game's executable: the desktop player. It opens a portrait window
// (or, headless, SDL's offscreen one), loads the start scene from the packed
// data and runs the game until the window is closed. Options: app/player/
// PlayerOptions.h (`vandrel --help`); `vandrel --script FILE` runs a
// scripted session instead (docs/sessions.md), `--designer DIR` plays as a
// level designer (docs/levelflow.md), in a window or in a session.
//
// With --frames N it runs N frames of 1/60 s and, after the report, exits 0
// when start-up got through to the start screen's request, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/player/Host.h"
#include "app/player/PlayerOptions.h"
#include "app/session/SessionMain.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/io/Fetch.h"
#include "engine/io/Files.h"
#include "framework/ConfigManager.h"
#include "game/PlatformScene.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "screens/GUIManager.h"

namespace {

// What start-up reached. True when start-up got through to the start
// screen's request.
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
                : shown      ? "the start screen was requested and is shown"
                             : "the start screen was requested; its template has not arrived");
    return startScreen;
}

// The start screen takes the player's clicks: start-up is through, the
// screen is up, nothing is loading and the buttons are not locked.
bool StartScreenReady() {
    auto* configs = SC::GetC<ConfigManager>();
    auto* gui = SC::GetC<GUIManager>();
    return configs && configs->IsStart && gui && gui->IsGUIShow("StartGUI") && !SC::BtnIsInteractable() &&
           eng::Fetch::InFlightCount() == 0;
}

// The steady clock: CLOCK_MONOTONIC, as vandrel-player-bench reads it.
long long MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Screenshot(Host& host, const std::string& path) {
    std::string error;
    if (host.WritePng(path, &error)) {
        std::printf("vandrel: wrote %s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "vandrel: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const long long started = MonotonicNanoseconds();
    std::vector<std::string> rest = eng::AppInfo::ParseCommandLine(argc, argv);
    std::string designerError;
    if (!Designer::TakeOption(rest, &designerError)) {
        std::fprintf(stderr, "vandrel: %s\n", designerError.c_str());
        return 2;
    }
    if (session::WantsScript(rest)) return session::RunFromCommandLine(rest);
    PlayerOptions options;
    std::string problem;
    if (!PlayerOptions::Parse(rest, &options, &problem)) {
        std::fprintf(stderr, "vandrel: %s\n%s", problem.c_str(), PlayerOptions::Usage());
        return 2;
    }
    if (!options.unknown.empty()) {
        bool help = options.unknown[0] == "--help" || options.unknown[0] == "-h";
        if (!help) std::fprintf(stderr, "vandrel: unknown argument %s\n", options.unknown[0].c_str());
        std::fprintf(help ? stdout : stderr, "%s", PlayerOptions::Usage());
        return help ? 0 : 2;
    }

    // URLs of the packed data are "file://" + this folder: make it absolute.
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(eng::AppInfo::StreamingAssetsPath(), ignored);
    if (!ignored) eng::AppInfo::SetStreamingAssetsPath(absolute.lexically_normal().string());

    HostOptions hostOptions;
    hostOptions.window.headless = options.headless;
    if (!options.headless && !eng::sdl::HasDisplay()) {
        std::printf("vandrel: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless\n");
        hostOptions.window.headless = true;
    }
    hostOptions.window.width = options.width;
    hostOptions.window.height = options.height;
    hostOptions.window.software = options.software;
    hostOptions.audio = options.audio;

    try {
        Host host;
        std::string error;
        if (!host.Open(hostOptions, &error)) {
            std::fprintf(stderr, "vandrel: %s\n", error.c_str());
            return 1;
        }
        std::string scenePath = eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene);
        auto roots = PlatformScene::LoadFile(scenePath, &error);
        if (roots.empty()) {
            std::fprintf(stderr, "vandrel: cannot load the start scene %s: %s\n", scenePath.c_str(), error.c_str());
            return 1;
        }
        if (options.frames >= 0) {
            for (long i = 0; i < options.frames; ++i) host.Step(1.0f / 60.0f);
            std::printf("vandrel: ran %ld frame(s)%s\n", options.frames,
                        host.Window()->Headless() ? " headless" : "");
            bool through = Report();
            if (!options.screenshot.empty() && !Screenshot(host, options.screenshot)) return 1;
            return through ? 0 : 1;
        }
        bool untilReady = options.exitWhenReady || !options.screenshot.empty();
        if (hostOptions.window.headless && !untilReady)
            std::printf("vandrel: headless: running until interrupted "
                        "(--frames N, --screenshot FILE or --exit-when-ready end it)\n");
        const double kReadyTimeout = 60.0;
        while (host.Frame()) {
            if (!untilReady || !StartScreenReady() || !host.LastFrameDrawn()) {
                if (untilReady && double(MonotonicNanoseconds() - started) / 1e9 > kReadyTimeout) {
                    std::fprintf(stderr, "vandrel: the start screen was not ready after %.0f s\n", kReadyTimeout);
                    Report();
                    return 1;
                }
                continue;
            }
            // This frame showed the ready start screen: the time it was presented.
            long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                host.LastPresent().time_since_epoch()).count();
            std::printf("vandrel: the start screen is ready after %.3f s (frame %lld) t=%lld\n",
                        double(now - started) / 1e9, (long long)host.FramesPresented(), now);
            std::fflush(stdout);
            if (!options.screenshot.empty() && !Screenshot(host, options.screenshot)) return 1;
            return 0;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vandrel: %s\n", e.what());
        return 1;
    }
}
