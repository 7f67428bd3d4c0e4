/*
 * Takes the --designer option out of the argument list and stores its folder as a normalised
 * absolute path.
 */
#include "puzzle/Designer.h"

#include <filesystem>
#include <system_error>

bool Designer::TakeOption(std::vector<std::string>& args, std::string* error) {
    const std::string option = "--designer";
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string folder;
        std::size_t taken = 1;
        if (args[i] == option) {
            if (i + 1 >= args.size()) {
                *error = option + " needs a levels folder";
                return false;
            }
            folder = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(option + "=", 0) == 0) {
            // For "--designer=levels" the option and equals sign take 11 characters, leaving
            // "levels".
            folder = args[i].substr(option.size() + 1);
        } else {
            continue;
        }
        if (!SetLevelsFolder(folder)) {
            *error = option + ": " + folder + " is not a folder";
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        // The next argument has moved into slot i. At i = 0 the unsigned index wraps and ++i
        // brings it back to 0.
        --i;
    }
    return true;
}

bool Designer::SetLevelsFolder(const std::string& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return false;
    // Normalising keeps a trailing slash, so "/a/levels/" is trimmed below to "/a/levels"; the
    // size test spares the root "/".
    levelsFolder = absolute.lexically_normal().string();
    while (levelsFolder.size() > 1 && levelsFolder.back() == '/') levelsFolder.pop_back();
    return true;
}
