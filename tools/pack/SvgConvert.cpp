/*
 * Runs an external converter to draw one SVG as a PNG, and reads the sliced border out of an SVG's
 * text. ConvertSvg starts the program, waits for it and turns its exit status and error output
 * into a result. SvgBorder works apart from it and searches the text directly, with no XML parser.
 */
#include "tools/pack/SvgConvert.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace pack {
namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

bool ConvertSvg(const std::string& converter, const std::filesystem::path& svg, const std::filesystem::path& png,
                std::string& error) {
    const std::filesystem::path log = png.string() + ".log";
    std::string zoom = std::to_string(kArtZoom);
    std::string svgPath = svg.string(), pngPath = png.string(), logPath = log.string();
    // posix_spawnp wants a null-terminated array of char*; the entries point into strings that
    // must live until the spawn returns.
    std::vector<char*> argv = {const_cast<char*>(converter.c_str()), const_cast<char*>("--zoom"), zoom.data(),
                               const_cast<char*>("--output"), pngPath.data(), svgPath.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Error output goes to a file beside the PNG, so it can be quoted once the process has ended.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, converter.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ec;
    if (spawned != 0) {
        // The file actions may have created the log before the program failed to start.
        std::filesystem::remove(log, ec);
        error = "cannot run " + converter + " (" + std::strerror(spawned) +
                "); it comes with the Debian package librsvg2-bin, which scripts/deps installs";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, so it is tried again until the child has been collected.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string complaint = Trimmed(ReadText(log));
    std::filesystem::remove(log, ec);
    // Exit status 0 alone is not enough: the PNG must exist as well.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::is_regular_file(png, ec)) return true;
    // A spawn may succeed and the child still fail to execute the program; it then exits with 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) complaint = "cannot run " + converter;
    error = converter + " could not convert it" + (complaint.empty() ? std::string() : ": " + complaint);
    return false;
}

bool SvgBorder(std::string_view svgText, float border[4], std::string& error) {
    std::size_t root = svgText.find("<svg");
    if (root == std::string_view::npos) return false;
    std::size_t end = svgText.find('>', root);
    std::string_view tag = svgText.substr(root, end == std::string_view::npos ? std::string_view::npos : end - root);
    std::size_t at = tag.find("data-border=\"");
    if (at == std::string_view::npos) return false;
    at += std::strlen("data-border=\"");
    std::size_t close = tag.find('"', at);
    // Without a closing quote the value is taken as empty, and the count check refuses it.
    std::istringstream values(std::string(tag.substr(at, close == std::string_view::npos ? 0 : close - at)));
    std::vector<float> numbers;
    for (float v; values >> v;) numbers.push_back(v);
    // eof() tells that reading stopped at the end and not at a stray character: "4 6 4 6" passes,
    // "4,6" does not, and "1 2 3" fails on its count.
    bool clean = values.eof() && (numbers.size() == 1 || numbers.size() == 4);
    for (float v : numbers) clean = clean && v >= 0;
    if (!clean) {
        error = "data-border must be one or four non-negative numbers (left bottom right top)";
        return false;
    }
    // `border` is written only on success, so the caller's defaults stand otherwise. A single "8"
    // fills all four sides.
    for (int i = 0; i < 4; ++i) border[i] = numbers.size() == 1 ? numbers[0] : numbers[std::size_t(i)];
    return true;
}

}  // namespace pack
