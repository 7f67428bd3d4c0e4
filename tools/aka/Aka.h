#pragma once
// vandrel-aka: converts a plain file to the encoded ".aka" block format and
// back, with the game's cipher settings or ones given on the command line.
//
//   vandrel-aka encode IN OUT [--key TEXT] [--iv HEX]
//   vandrel-aka decode IN OUT [--key TEXT] [--iv HEX]
//
// Exit status: 0 done, 1 bad input (missing or unreadable file, a length
// that is not a whole number of blocks, a block that does not decipher, a
// key or vector of the wrong form, an output that cannot be written),
// 2 bad usage.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace aka {

enum ExitCode { kOk = 0, kBadInput = 1, kBadUsage = 2 };

// The encoded block of a plain text; none (and *error set) for a bad key or vector.
std::optional<std::string> Encode(std::string_view plain, std::string_view key, std::string_view iv,
                                  std::string* error);
// The plain text of an encoded file; none (and *error set) when it is not
// a block made with this key and vector.
std::optional<std::string> Decode(std::string_view encoded, std::string_view key, std::string_view iv,
                                  std::string* error);

// Runs the tool on its arguments (the program name excluded); messages go
// to out and err. Returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace aka
