/*
 * Wraps std::filesystem and file streams so that failures come back as false, an empty optional or
 * a shorter list. Write and Append differ only in the open mode they pass to WriteMode, which
 * first makes the parent folders through MakeParent. An empty path counts as missing in the
 * queries and fails in the operations.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool MakeParent(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "a.txt" has no parent part and needs no folder.
    if (parent.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    // Asks for the state rather than trusting create_directories, whose result is false when
    // nothing new was created.
    return fs::is_directory(parent, ec);
}

bool WriteMode(const std::string& path, std::string_view data, std::ios::openmode mode) {
    if (path.empty() || !MakeParent(path)) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ofstream out(path, mode | std::ios::binary);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Pushes buffered bytes out before the stream is tested; otherwise a failed write could show
    // only when the destructor closes the file, after true was returned.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<std::string> Files::Read(const std::string& path) {
    if (!IsFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool Files::Write(const std::string& path, std::string_view data) { return WriteMode(path, data, std::ios::trunc); }

bool Files::Append(const std::string& path, std::string_view data) { return WriteMode(path, data, std::ios::app); }

bool Files::MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::Remove(const std::string& path) {
    // Keeps folders out: fs::remove would also delete an empty one.
    if (!IsFile(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec);
}

std::vector<std::string> Files::List(const std::string& dir, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!IsDirectory(dir)) return out;
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), dir, ec).generic_string());
    } else {
        // Unlike the recursive branch, this one lists subfolders too, by bare name.
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            out.push_back(it->path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    // "a/" with "/b" and "a" with "b" both give "a/b". Only one slash is dropped, so "a/" with
    // "//b" gives "a//b".
    bool aSlash = out.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash) b.remove_prefix(1);
    else if (!aSlash && !bSlash) out += '/';
    out += b;
    return out;
}

}  // namespace eng
