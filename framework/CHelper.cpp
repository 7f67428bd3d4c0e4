// CHelper: pseudo-random numbers and the device.
#include "framework/CHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Random.h"
#include "engine/io/Vibration.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {

// The timer clock's whole seconds. Seeds made from it wrap around in 32
// bits, so a clock that has run for years still gives a seed.
std::int64_t ClockSeconds() {
    auto* timers = SC::GetC<TimerManager>();
    double seconds = timers ? std::trunc(static_cast<double>(timers->GetTimeNow())) : 0.0;
    if (!std::isfinite(seconds)) return 0;
    // The finite test has to come first, as clamp lets NaN through and casting that is undefined.
    // The bound leaves room for RandomMeth's factor of 10: 1e16 still fits in 64 bits.
    return static_cast<std::int64_t>(std::clamp(seconds, -1e15, 1e15));
}

// A new generator for each call, so the same seed and range give the same number again.
int RandomWithSeed(int min, int max, std::int64_t seed) {
    eng::Random generator(static_cast<std::uint32_t>(seed));
    return generator.Range(min, max);
}

}  // namespace

int CHelper::RandomMeth(int min, int max, int seed) {
    return RandomWithSeed(min, max, seed != 0 ? std::int64_t{seed} : ClockSeconds() * 10);
}

int CHelper::RandomNumBoth(int Min, int Max) { return RandomMeth(Min, Max, 0); }

int CHelper::ServerRandomMeth(int min, int max) { return RandomWithSeed(min, max, ClockSeconds()); }

void CHelper::Vibration() {
    if (auto* role = SC::GetC<RoleData>()) {
        eng::Json off = role->GetRoleData("VibrationOff", false);
        if (off && off->AsBool()) return;
    }
    // With the plugin selected but no callback set, nothing vibrates; there is no fallback to the
    // device.
    if (VibrationPlugin) {
        if (VibrationCallback) VibrationCallback();
        return;
    }
    eng::Vibration::Vibrate();
}

bool CHelper::IsAndroid() { return eng::AppInfo::GetPlatform() == eng::Platform::Android; }

void CHelper::WriteAndroidLog(std::string_view message) {
    if (!eng::AppInfo::IsMobilePlatform()) return;
    std::string line(message);
    line += "\n";
    eng::Files::Append(eng::AppInfo::PersistentDataPath() + "/error.txt", line);
}
