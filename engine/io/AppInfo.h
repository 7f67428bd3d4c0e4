#pragma once
// Application information: the platform the game runs on and its folders.
//
// Platforms (PlatformName gives the enumerator's name as text):
//   Android, IPhonePlayer            mobile players
//   WindowsEditor, OSXEditor,
//   LinuxEditor                      inside the desktop editor
//   WindowsPlayer, OSXPlayer,
//   LinuxPlayer                      desktop players
//   Other                            anything else
// The build's own platform is the default (LinuxPlayer here); tests and the
// "--platform NAME" option replace it.
//
// Folders, each settable by a command-line option, then by an environment
// variable, else a default:
//   streaming assets (packed data)  --data DIR        VANDREL_DATA
//       default: the folder "data" next to the executable or up to two
//       levels above it, else (an installed game) "share/vandrel/data"
//       beside the executable's folder
//   persistent data (saves)         --persistent DIR  VANDREL_PERSISTENT
//       default: $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel
//   application data                --app-data DIR    VANDREL_APP_DATA
//       default: the streaming-assets folder
// Paths are given without a trailing separator.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Platform {
    Android,
    IPhonePlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor,
    WindowsPlayer,
    OSXPlayer,
    LinuxPlayer,
    Other,
};

class AppInfo {
public:
    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    static std::string PlatformName(Platform platform);
    static std::string PlatformName() { return PlatformName(GetPlatform()); }
    // The platform of that name (as PlatformName writes it); none otherwise.
    static std::optional<Platform> ParsePlatform(std::string_view name);
    static bool IsEditor();
    static bool IsMobilePlatform();
    // The platform's directory separator ('\\' on Windows platforms, else '/').
    static char DirectorySeparator();

    static std::string DataPath();
    static std::string StreamingAssetsPath();
    static std::string PersistentDataPath();
    static void SetDataPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetPersistentDataPath(std::string path);

    // Takes "--data DIR", "--persistent DIR", "--app-data DIR" and
    // "--platform NAME" (also in the form --option=VALUE) and hands back the
    // other arguments (argv[0] excluded), any "--option=VALUE" among them
    // split into "--option", "VALUE", so a program's own options take both
    // forms. An option without its value or an unknown platform is logged
    // and skipped.
    static std::vector<std::string> ParseCommandLine(int argc, const char* const* argv);

    // Back to the build's platform and the default folders (tests).
    static void Reset();
};

}  // namespace eng
