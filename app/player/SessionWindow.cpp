// A session's screenshots on the desktop: the player's offscreen window.
#include "app/player/Host.h"
#include "app/session/ScreenshotWindow.h"

namespace session {

namespace {

class HostWindow : public ScreenshotWindow {
public:
    // Not part of the ScreenshotWindow interface, so it has to be called on the concrete type
    // before the window is handed out as its base. The window is headless and opens no audio.
    bool Open(int width, int height, std::string* error) {
        HostOptions options;
        options.window.headless = true;
        options.window.width = width;
        options.window.height = height;
        options.audio = false;
        return host_.Open(options, error);
    }
    bool WritePng(const std::string& path, std::string* error) override { return host_.WritePng(path, error); }

private:
    Host host_;
};

}  // namespace

std::unique_ptr<ScreenshotWindow> OpenScreenshotWindow(int width, int height, std::string* error) {
    auto window = std::make_unique<HostWindow>();
    // On failure the unique_ptr destroys the half-opened window, and the reason is already in
    // *error.
    if (!window->Open(width, height, error)) return nullptr;
    return window;
}

}  // namespace session
