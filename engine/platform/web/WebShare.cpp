// The browser's share: the Web Share API where the browser has it, else the
// page's address copied with a short note (engine/platform/web/WebShare.lib.js).
#include "engine/io/Share.h"

extern "C" void vandrel_share(const char* text);

namespace eng::share {

void PlatformOpen(const std::string& text) { vandrel_share(text.c_str()); }

}  // namespace eng::share
