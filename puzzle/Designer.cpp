#include "puzzle/Designer.h"

#include <filesystem>
#include <system_error>

bool Designer::SetLevelsFolder(const std::string& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return false;
    levelsFolder = absolute.lexically_normal().string();
    while (levelsFolder.size() > 1 && levelsFolder.back() == '/') levelsFolder.pop_back();
    return true;
}
