/*
 * Strips the flag from the arguments and derives the log level from whether anything was stripped.
 */
#include "app/player/Verbosity.h"

#include <algorithm>

#include "engine/core/Log.h"

bool TakeVerboseOption(std::vector<std::string>& args) {
    const auto end = std::remove(args.begin(), args.end(), std::string("--verbose"));
    const bool verbose = end != args.end();
    // Erasing invalidates the old end, so verbose has to be worked out first.
    args.erase(end, args.end());
    eng::Log::SetMinimumLevel(verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    return verbose;
}
