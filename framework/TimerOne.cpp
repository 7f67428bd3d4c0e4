/*
 * Clears a timer record's run state and callbacks; name, count and interval keep their old values.
 */
#include "framework/TimerOne.h"

void TimerOne::Reset(float now) {
    curCount = 0;
    timeLeft = 0.0f;
    mPause = false;
    lastTime = now;
    mDueNow = false;
    mCallback = nullptr;
    mLastCallback = nullptr;
    mParam.clear();
    mLastParam.reset();
}
