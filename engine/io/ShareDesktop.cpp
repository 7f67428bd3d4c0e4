#include "engine/core/Log.h"
#include "engine/io/Share.h"

namespace eng::share {

// A desktop has no share sheet: the button stays and the log says so.
void PlatformOpen(const std::string&) { Log::Info("Share: this platform has no share sheet"); }

}  // namespace eng::share
