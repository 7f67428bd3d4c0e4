#pragma once
// A font cut down at pack time to the characters the game shows, through
// fontTools' pyftsubset (Debian package fonttools, which scripts/deps
// installs): a CJK face of tens of megabytes becomes a few tens of
// kilobytes holding the characters of the message tables.
#include <filesystem>
#include <string>

namespace pack {

// Writes to `out` the face number `fontNumber` of `font` (a collection may
// hold several) with the glyphs of `characters` (UTF-8) only. False with
// `error` set when it cannot.
bool SubsetFont(const std::string& subsetter, const std::filesystem::path& font, int fontNumber,
                const std::string& characters, const std::filesystem::path& out, std::string& error);

}  // namespace pack
