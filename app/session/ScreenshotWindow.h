#pragma once
// Where a session's `screenshot` lines are drawn: the host's offscreen
// window. The desktop player gives one (app/player/SessionWindow.cpp); the
// browser builds give none, and a script that takes a screenshot there stops
// with the reason.
#include <memory>
#include <string>

namespace session {

class ScreenshotWindow {
public:
    virtual ~ScreenshotWindow() = default;
    // Draws the engine's current picture and writes it as a PNG file.
    virtual bool WritePng(const std::string& path, std::string* error) = 0;
};

// A window of width x height pixels whose frames stay the script's own;
// none, with the reason in *error, when there is none to be had.
std::unique_ptr<ScreenshotWindow> OpenScreenshotWindow(int width, int height, std::string* error);

}  // namespace session
