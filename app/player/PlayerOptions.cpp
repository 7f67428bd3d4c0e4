/*
 * Turns the argument list into a PlayerOptions in one pass from left to right. Options that take a
 * value consume the argument after them and check it through the helpers in the unnamed namespace,
 * and flags only set a field. The first bad value ends the parse with a message, while words no
 * branch knows are collected for the caller. When an option is repeated, the last one wins.
 */
#include "app/player/PlayerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace {

// Reads a whole word as a decimal number and writes *out only on success. Empty text has to be
// refused up front, because strtol would give 0 for it and leave end on the terminator, which
// passes the test below.
bool ParseCount(const std::string& text, long* out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so a stale ERANGE from
    // earlier code would reject a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // end stops at the first character that is no digit, so "12a" fails here although strtol read
    // 12.
    if (errno == ERANGE || *end != '\0') return false;
    *out = v;
    return true;
}

// Splits at the first "x" only: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3"
// is no number. A missing side is empty text, which ParseCount refuses.
bool ParseSize(const std::string& text, int* w, int* h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0;
    long b = 0;
    if (!ParseCount(text.substr(0, x), &a) || !ParseCount(text.substr(x + 1), &b)) return false;
    // The range is tested while the values are still long, so the narrowing to int below can't
    // lose anything.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    *w = int(a);
    *h = int(b);
    return true;
}

}  // namespace

bool PlayerOptions::Parse(const std::vector<std::string>& args, PlayerOptions* out, std::string* error) {
    // Filled locally and moved to *out at the end, so a failed parse leaves the caller's options
    // as they were.
    PlayerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takesValue = a == "--frames" || a == "--screenshot" || a == "--size";
        // Tested before any branch runs, since those branches read args[++i] unchecked and would
        // go past the end.
        if (takesValue && i + 1 >= args.size()) {
            *error = a + " needs a value";
            return false;
        }
        if (a == "--frames") {
            // ++i steps onto the value, so args[i] in the message is the value and the loop then
            // skips it. Zero frames is accepted, and differs from the default of -1 that stays
            // when the option is absent.
            if (!ParseCount(args[++i], &o.frames) || o.frames > kMaxFrames) {
                *error = eng::ClipLongWords("--frames takes a whole number of frames from 0 to " +
                                            std::to_string(kMaxFrames) + ", not " + args[i]);
                return false;
            }
        } else if (a == "--screenshot") {
            o.screenshot = args[++i];
            if (o.screenshot.empty()) {
                *error = "--screenshot needs a file name";
                return false;
            }
        } else if (a == "--size") {
            if (!ParseSize(args[++i], &o.width, &o.height)) {
                *error = eng::ClipLongWords("--size takes WIDTHxHEIGHT in points, not " + args[i]);
                return false;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--exit-when-ready") {
            o.exitWhenReady = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--no-audio") {
            o.audio = false;
        } else {
            // Not an error here: the caller gets these words in their original order and decides
            // about them.
            o.unknown.push_back(a);
        }
    }
    *out = std::move(o);
    return true;
}

// Also lists options that Parse has no branch for, such as --data and --script. The text is one
// string literal, so the caller must not free it.
const char* PlayerOptions::Usage() {
    return "usage: vandrel [--data DIR] [--persistent DIR] [--app-data DIR] [--platform NAME]\n"
           "               [--frames N] [--headless] [--screenshot FILE] [--exit-when-ready]\n"
           "               [--size WxH] [--software] [--no-audio] [--designer DIR] [--verbose]\n"
           "       vandrel --script FILE [--seed N] ...\n"
           "       vandrel --replay-script LEVEL [--designer DIR]\n"
           "  --data DIR         the packed data folder (streaming assets)\n"
           "  --persistent DIR   where the save file lives\n"
           "  --app-data DIR     the application data folder (default: the data folder)\n"
           "  --platform NAME    the platform to behave as (default LinuxPlayer)\n"
           "  --frames N         run N frames of 1/60 s, report and exit\n"
           "  --headless         no window on the screen: SDL's offscreen video and dummy audio\n"
           "                     (chosen by itself when there is no display)\n"
           "  --screenshot FILE  write the last frame as PNG; without --frames, once the start\n"
           "                     screen is ready, and exit\n"
           "  --exit-when-ready  run until the start screen is ready, then exit\n"
           "  --size WxH         the window's size in points (default: fitted to the display)\n"
           "  --software         draw with the software renderer\n"
           "  --no-audio         open no audio device\n"
           "  --verbose          write the information lines to the terminal too (default:\n"
           "                     warnings and errors only)\n"
           "  --script FILE      run a scripted session (--seed N fixes the random choices)\n"
           "  --designer DIR     run as a level designer: the developer panel on, levels read from\n"
           "                     and recordings written into DIR (docs/levels.md)\n";
}
