#pragma once
// The device's share sheet: the game hands a text to the platform, which
// adds the game's address where it has one (the browser: the Web Share API,
// or the address copied with a short note). The desktop has no share sheet
// and says so in the log. A handler set here takes the place of both (tests).
#include <functional>
#include <string>

namespace eng {

class Share {
public:
    static void Open(const std::string& text);
    // How many times Open ran.
    static int Count();
    static void SetHandler(std::function<void(const std::string&)> handler);
    // Count back to 0, handler removed.
    static void Reset();
};

namespace share {
// What the platform does with a share (engine/io/ShareDesktop.cpp,
// engine/platform/web/WebShare.cpp).
void PlatformOpen(const std::string& text);
}  // namespace share

}  // namespace eng
