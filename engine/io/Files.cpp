#include "engine/io/Files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool MakeParent(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    return fs::is_directory(parent, ec);
}

bool WriteMode(const std::string& path, std::string_view data, std::ios::openmode mode) {
    if (path.empty() || !MakeParent(path)) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ofstream out(path, mode | std::ios::binary);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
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

namespace {

// One sized read: the fonts and music are megabytes, read a character at a
// time they cost tens of milliseconds at start-up. A file that grows while
// being read is read on to its end.
template <class Bytes>
std::optional<Bytes> ReadAll(const std::string& path) {
    if (!Files::IsFile(path)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Bytes data;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec && size > 0) data.resize(static_cast<std::size_t>(size));
    std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), file);
    data.resize(got);
    char chunk[4096];
    while (got == data.size() && !std::feof(file)) {
        std::size_t more = std::fread(chunk, 1, sizeof chunk, file);
        if (more == 0) break;
        data.insert(data.end(), chunk, chunk + more);
        got = data.size();
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return data;
}

}  // namespace

std::optional<std::string> Files::Read(const std::string& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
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
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    bool aSlash = out.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash) b.remove_prefix(1);
    else if (!aSlash && !bSlash) out += '/';
    out += b;
    return out;
}

}  // namespace eng
