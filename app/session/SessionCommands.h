#pragma once
// The commands of a session script (docs/sessions.md). Each is checked when
// the script is read, so a misspelt line fails before any frame runs, and
// run in order against the session.
#include <string>
#include <vector>

namespace session {

class Session;

// "" when the line is a known command with fitting arguments, else what is wrong.
std::string CheckCommand(const std::vector<std::string>& words);
// Whether the command needs the game started (all but `screen` and
// `expect-no-errors`, which take effect before start-up when they come first).
bool NeedsGame(const std::vector<std::string>& words);
// Runs a checked line; "" on success, else why the script fails there.
std::string RunCommand(Session& session, const std::vector<std::string>& words);

}  // namespace session
