#pragma once
// One named timer: a delayed or repeating callback of a timer group.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Callback.h"

// The three independent timer groups, each with its own clock.
enum class TimerType : std::int32_t {
    Normal = 0,  // pool recycling
    NoStop = 1,  // the program's clock; never paused
    Battle = 2,  // level flow and game-screen timers
};

class TimerOne {
public:
    std::string mStrTimerName;
    // Callbacks to make; -1 means no limit.
    std::int32_t mCount = 0;
    eng::RunActionParam mCallback;
    // Called once when the timer is removed.
    eng::RunActionParam mLastCallback;
    std::int32_t curCount = 0;
    float mInterval = 0.0f;
    // Correction to the time counted since lastTime: the negated overshoot
    // after an expiry, the negated time already run while paused.
    float timeLeft = 0.0f;
    // Group clock at the last expiry, creation or resumption.
    float lastTime = 0.0f;
    bool mPause = false;
    eng::ParamArray mParam;
    // Arguments of the last callback; creation never sets them.
    std::optional<eng::ParamArray> mLastParam;
    // Set by an "at once" creation: due at the first check, whatever the time.
    bool mDueNow = false;

    // Puts the record back to its freshly made state, started at `now`.
    void Reset(float now);
};
