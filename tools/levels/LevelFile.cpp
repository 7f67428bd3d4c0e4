#include "tools/levels/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace levels {

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error) {
    // The error_code form reports a missing path as "not a regular file" instead of throwing, and
    // folders are refused here because some systems let a stream open them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of text here, yet str() still gives "", so it comes back as
    // an empty text and not as a failure.
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::filesystem::path temp = path;
    // The same folder keeps the rename within one file system. "7.txt" becomes "7.txt.writing",
    // which LevelFilesIn skips because it does not end in ".txt".
    temp += ".writing";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered bytes must reach the system before the test below, or a full disk would go
        // unnoticed until the stream closes. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + path.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string StepLine(int number, const Move& m) {
    return "Step" + std::to_string(number) + "-" + std::to_string(m.col) + "-" + std::to_string(m.row) + "-" +
           std::to_string(m.targetCol) + "-" + std::to_string(m.targetRow) + "\r\n";
}

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string WithoutStepLines(const std::string& text) {
    std::string rest;
    // A byte-order mark is no part of the first line: it stays first.
    std::size_t at = 0;
    if (std::string_view(text).starts_with(kByteOrderMark)) {
        rest += kByteOrderMark;
        at = kByteOrderMark.size();
    }
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + at, next - at);
        if (line.substr(0, 4) != "Step") rest.append(line);
        at = next;
    }
    return rest;
}

std::string WithSolution(const std::string& text, const std::vector<Move>& solution) {
    // A byte-order mark stays the first thing in the file.
    std::string rest = WithoutStepLines(text);
    const bool marked = std::string_view(rest).starts_with(kByteOrderMark);
    std::string result = marked ? std::string(kByteOrderMark) : std::string();
    for (std::size_t i = 0; i < solution.size(); ++i) result += StepLine(static_cast<int>(i + 1), solution[i]);
    return result + (marked ? rest.substr(kByteOrderMark.size()) : rest);
}

std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& folder) {
    // Sorting by the number first puts 2 before 10, which an order by name would not. Equal
    // numbers, such as "7" and "07", fall back to the path.
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // Requiring more than four characters rules out a bare ".txt", whose empty stem would pass
        // the digit test and make stoll throw. The limit of nine digits keeps stoll within range.
        if (name.size() <= 4 || name.substr(name.size() - 4) != ".txt") continue;
        std::string stem = name.substr(0, name.size() - 4);
        if (stem.size() > 9 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        found.emplace_back(std::stoll(stem), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (auto& f : found) paths.push_back(f.second);
    return paths;
}

}  // namespace levels
