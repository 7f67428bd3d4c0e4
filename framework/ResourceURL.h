#pragma once
// Where the packed data lives on each platform.
#include <stdexcept>
#include <string>

// Raised when the platform has no base asset location: the one error that
// reaches the caller. Loaders catch it and log it, so it never ends the game.
class PlatformNotSupportedError : public std::runtime_error {
public:
    explicit PlatformNotSupportedError(const std::string& platformName)
        : std::runtime_error(platformName + " is not supported") {}
};

class ResourceURL {
public:
    static constexpr int RESOURCE_PORT = 5055;
    // The host of the backup asset server (a setting; nothing loads from it).
    static inline std::string RESOURCE_HOST = "127.0.0.1";

    // Android: "jar:file://" + application data + "!/assets"; iOS, the
    // desktop players and the editors: "file://" + streaming assets.
    // Throws PlatformNotSupportedError on any other platform.
    static std::string GetBaseAssetURL();
    // Inside the editor "file:///" + the persistent data folder, elsewhere
    // the folder itself.
    static std::string GetPersistentDataPath();
    static std::string GetBaseAssetBackupURL();
};
