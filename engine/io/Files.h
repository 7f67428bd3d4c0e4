#pragma once
// Whole-file access on the local file system. No operation throws; failures
// answer false or none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Files {
public:
    static bool Exists(const std::string& path);  // a file or a folder
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // The whole file as bytes; none when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    // Creates or truncates the file and writes data; missing parent folders
    // are created. False when it cannot be written.
    static bool Write(const std::string& path, std::string_view data);
    // Appends data, creating the file (and missing parent folders) when
    // missing.
    static bool Append(const std::string& path, std::string_view data);
    // Creates the folder and its missing parents; true when it exists after.
    static bool MakeDirectories(const std::string& path);
    // Removes a file; false when there was none or it cannot be removed.
    static bool Remove(const std::string& path);
    // Names of the entries of a folder, sorted; with recursive, the paths
    // of every file below it relative to it, joined with "/".
    static std::vector<std::string> List(const std::string& dir, bool recursive = false);
    // a and b joined with one "/" between them.
    static std::string Join(std::string_view a, std::string_view b);
};

}  // namespace eng
