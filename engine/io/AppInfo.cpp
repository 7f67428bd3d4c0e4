/*
 * Answers which platform the game runs as and where its folders are. One AppState in the engine's
 * context holds the platform and the folder overrides, which the setters and ParseCommandLine fill
 * in. A folder getter takes the override first, then an environment variable, then a default
 * worked out from the executable's place or the user's home. Nothing found in the environment or
 * on disk is stored, so a later override or a changed variable shows on the next call.
 */
#include "engine/io/AppInfo.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

// Both directions of the name lookup read this table, so a new enumerator needs its row here and a
// larger array count. Without a row its name comes out as "Other" and can't be parsed.
constexpr std::array<std::pair<Platform, const char*>, 9> kNames = {{
    {Platform::Android, "Android"},
    {Platform::IPhonePlayer, "IPhonePlayer"},
    {Platform::WindowsEditor, "WindowsEditor"},
    {Platform::OSXEditor, "OSXEditor"},
    {Platform::LinuxEditor, "LinuxEditor"},
    {Platform::WindowsPlayer, "WindowsPlayer"},
    {Platform::OSXPlayer, "OSXPlayer"},
    {Platform::LinuxPlayer, "LinuxPlayer"},
    {Platform::Other, "Other"},
}};

Platform BuildPlatform() {
#if defined(_WIN32)
    return Platform::WindowsPlayer;
#elif defined(__APPLE__)
    return Platform::OSXPlayer;
#elif defined(__linux__)
    return Platform::LinuxPlayer;
#else
    return Platform::Other;
#endif
}

struct AppState {
    Platform platform = BuildPlatform();
    // An empty optional means the folder was not set, which sends its getter on to the environment
    // variable.
    std::optional<std::string> dataPath;
    std::optional<std::string> streamingAssetsPath;
    std::optional<std::string> persistentDataPath;
};

AppState& A() { return internal::Slot<AppState>(); }

// The size check keeps a lone root: "/" stays "/", while "/games//" becomes "/games".
std::string Trimmed(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so the next fallback applies.
    if (!v || !*v) return std::nullopt;
    return Trimmed(v);
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link can't be read, the working directory stands in for the executable's folder.
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string DefaultStreamingAssets() {
    std::string dir = ExecutableDir();
    // Three rounds at most: from /opt/game/bin it tries /opt/game/bin/data, /opt/game/data and
    // /opt/data.
    for (int up = 0; up < 3 && !dir.empty(); ++up) {
        std::string candidate = Files::Join(dir, "data");
        if (Files::IsDirectory(candidate)) return candidate;
        std::string parent = std::filesystem::path(dir).parent_path().string();
        // The root is its own parent, so climbing ends there.
        if (parent == dir) break;
        dir = parent;
    }
    // An installed game: PREFIX/bin/vandrel reads PREFIX/share/vandrel/data.
    std::string installed = Files::Join(std::filesystem::path(ExecutableDir()).parent_path().string(),
                                        "share/vandrel/data");
    if (Files::IsDirectory(installed)) return installed;
    // With no folder found, the path beside the executable is returned although no such directory
    // was seen, so callers must expect it to be absent.
    return Files::Join(ExecutableDir(), "data");
}

std::string DefaultPersistent() {
    if (auto xdg = Env("XDG_DATA_HOME")) return Files::Join(*xdg, "vandrel");
    if (auto home = Env("HOME")) return Files::Join(*home, ".local/share/vandrel");
    return Files::Join(ExecutableDir(), "persistent");
}

}  // namespace

Platform AppInfo::GetPlatform() { return A().platform; }
void AppInfo::SetPlatform(Platform platform) { A().platform = platform; }

std::string AppInfo::PlatformName(Platform platform) {
    for (const auto& [p, name] : kNames)
        if (p == platform) return name;
    return "Other";
}

std::optional<Platform> AppInfo::ParsePlatform(std::string_view name) {
    for (const auto& [p, n] : kNames)
        if (name == n) return p;
    return std::nullopt;
}

bool AppInfo::IsEditor() {
    Platform p = GetPlatform();
    return p == Platform::WindowsEditor || p == Platform::OSXEditor || p == Platform::LinuxEditor;
}

bool AppInfo::IsMobilePlatform() {
    Platform p = GetPlatform();
    return p == Platform::Android || p == Platform::IPhonePlayer;
}

char AppInfo::DirectorySeparator() {
    Platform p = GetPlatform();
    return p == Platform::WindowsEditor || p == Platform::WindowsPlayer ? '\\' : '/';
}

std::string AppInfo::StreamingAssetsPath() {
    auto& a = A();
    if (a.streamingAssetsPath) return *a.streamingAssetsPath;
    if (auto e = Env("VANDREL_DATA")) return *e;
    return DefaultStreamingAssets();
}

std::string AppInfo::PersistentDataPath() {
    auto& a = A();
    if (a.persistentDataPath) return *a.persistentDataPath;
    if (auto e = Env("VANDREL_PERSISTENT")) return *e;
    return DefaultPersistent();
}

std::string AppInfo::DataPath() {
    auto& a = A();
    if (a.dataPath) return *a.dataPath;
    if (auto e = Env("VANDREL_APP_DATA")) return *e;
    // Goes through the getter, so --data and VANDREL_DATA move this folder too unless it has its
    // own setting.
    return StreamingAssetsPath();
}

void AppInfo::SetDataPath(std::string path) { A().dataPath = Trimmed(std::move(path)); }
void AppInfo::SetStreamingAssetsPath(std::string path) { A().streamingAssetsPath = Trimmed(std::move(path)); }
void AppInfo::SetPersistentDataPath(std::string path) { A().persistentDataPath = Trimmed(std::move(path)); }

std::vector<std::string> AppInfo::ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> rest;
    if (!argv) return rest;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string option = arg, value;
        bool hasValue = false;
        // The first = splits: --data=/a=b gives --data and /a=b. An argument without the leading
        // -- stays whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            option = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (option != "--data" && option != "--persistent" && option != "--app-data" && option != "--platform") {
            // The program's own options come back split, so its parser
            // takes --option=VALUE exactly as --option VALUE.
            rest.push_back(option);
            if (hasValue) rest.push_back(value);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= argc || !argv[i + 1]) {
                Log::Warning("Option " + option + " needs a value");
                continue;
            }
            // Stepping i past the value keeps it out of rest and from being read as an option
            // itself.
            value = argv[++i];
        }
        // Catches --data= as well as an empty next argument, so the command line can't set an
        // empty path.
        if (value.empty()) {
            Log::Warning("Option " + option + " needs a value");
            continue;
        }
        if (option == "--data") SetStreamingAssetsPath(value);
        else if (option == "--persistent") SetPersistentDataPath(value);
        else if (option == "--app-data") SetDataPath(value);
        else if (auto p = ParsePlatform(value)) SetPlatform(*p);
        else Log::Warning("Unknown platform " + value);
    }
    return rest;
}

void AppInfo::Reset() { *&A() = AppState{}; }

}  // namespace eng
