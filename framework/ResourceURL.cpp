/*
 * Builds each location string from the current AppInfo values and host setting, and keeps no copy
 * between calls.
 */
#include "framework/ResourceURL.h"

#include "engine/io/AppInfo.h"

std::string ResourceURL::GetBaseAssetURL() {
    using eng::AppInfo;
    using eng::Platform;
    Platform platform = AppInfo::GetPlatform();
    // Mobile platforms are settled inside this branch: one that is neither Android nor iOS throws
    // here and never reaches the editor check below.
    if (AppInfo::IsMobilePlatform()) {
        if (platform == Platform::Android) return "jar:file://" + AppInfo::DataPath() + "!/assets";
        if (platform == Platform::IPhonePlayer) return "file://" + AppInfo::StreamingAssetsPath();
        throw PlatformNotSupportedError(AppInfo::PlatformName(platform));
    }
    switch (platform) {
        case Platform::WindowsPlayer:
        case Platform::OSXPlayer:
        case Platform::LinuxPlayer:
            return "file://" + AppInfo::StreamingAssetsPath();
        default:
            // A platform outside the cases above still gets the streaming assets folder when
            // running in the editor; otherwise it is an error.
            if (AppInfo::IsEditor()) return "file://" + AppInfo::StreamingAssetsPath();
            throw PlatformNotSupportedError(AppInfo::PlatformName(platform));
    }
}

std::string ResourceURL::GetPersistentDataPath() {
    if (eng::AppInfo::IsEditor()) return "file:///" + eng::AppInfo::PersistentDataPath();
    return eng::AppInfo::PersistentDataPath();
}

std::string ResourceURL::GetBaseAssetBackupURL() {
    return "http://" + RESOURCE_HOST + ":" + std::to_string(RESOURCE_PORT) + "/m";
}
