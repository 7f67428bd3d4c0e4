#pragma once
// The game executable's own options (the folder and platform options are
// eng::AppInfo's):
//   --frames N         N frames of 1/60 s (at most kMaxFrames), then report and exit
//   --headless         SDL's offscreen video and dummy audio drivers (also
//                      chosen when there is no display)
//   --screenshot FILE  the last frame as PNG; without --frames the program
//                      runs until the start screen is ready, writes it and exits
//   --exit-when-ready  run until the start screen is ready, then exit
//   --size WxH         the window's size in points (default: the design
//                      fitted to the display; headless 720x1280)
//   --software         the software renderer
//   --no-audio         no audio device
#include <string>
#include <vector>

struct PlayerOptions {
    // The most frames --frames runs, as a session script's `frames`.
    static constexpr long kMaxFrames = 10'000'000;

    long frames = -1;
    bool headless = false;
    std::string screenshot;
    bool exitWhenReady = false;
    int width = 0;
    int height = 0;
    bool software = false;
    bool audio = true;
    std::vector<std::string> unknown;  // arguments none of these took

    // False, with the reason in *error, for a malformed value.
    static bool Parse(const std::vector<std::string>& args, PlayerOptions* out, std::string* error);
    static const char* Usage();
};
