/*
 * Writes the wanted characters to a text file beside the output, runs the subsetter on the font
 * with that list, and judges the result by the tool's exit status and the file it leaves.
 */
#include "tools/pack/FontSubset.h"

#include <fstream>

#include "tools/pack/RunTool.h"

namespace pack {

bool SubsetFont(const std::string& subsetter, const std::filesystem::path& font, int fontNumber,
                const std::string& characters, const std::filesystem::path& out, std::string& error) {
    const std::filesystem::path text = out.string() + ".chars";
    {
        // The inner block ends the stream's life, which flushes the list to disk before the tool
        // reads it.
        std::ofstream file(text, std::ios::binary);
        file << characters;
        if (!file) {
            error = "cannot write " + text.string();
            return false;
        }
    }
    ToolRun run = RunTool({subsetter, font.string(), "--font-number=" + std::to_string(fontNumber),
                           "--text-file=" + text.string(), "--output-file=" + out.string(), "--no-hinting",
                           "--layout-features=*"},
                          out.string() + ".log");
    std::error_code ec;
    std::filesystem::remove(text, ec);
    if (!run.started) {
        error = "cannot run " + subsetter + " (" + run.why +
                "); it comes with the Debian package fonttools, which scripts/deps installs";
        return false;
    }
    // Status 0 alone does not count as success; the output must also exist as a regular file.
    if (run.status == 0 && std::filesystem::is_regular_file(out, ec)) return true;
    error = subsetter + " could not cut it down" + (run.complaint.empty() ? std::string() : ": " + run.complaint);
    return false;
}

}  // namespace pack
