#pragma once
// The game executable's scripted mode:
//
//   vandrel --script FILE [--seed N] [--data DIR] [--persistent DIR] ...
//
// (--data, --persistent, --app-data and --platform are taken by the
// engine's command line before this.) Runs the game headless driven by the
// script; exit status 0 at the end of the script, 1 on a script error, 2 on
// a bad command line. docs/sessions.md has the commands.
//
//   vandrel --replay-script LEVEL [--designer DIR] [--data DIR]
//
// prints the script that plays the level (counted from 1) from its stored
// solution through the developer panel (run it with --designer).
#include <string>
#include <vector>

namespace session {

// Whether the remaining arguments ask for a scripted session.
bool WantsScript(const std::vector<std::string>& args);
// Runs it; the exit status.
int RunFromCommandLine(const std::vector<std::string>& args);

}  // namespace session
