#include "framework/TimerGroup.h"

#include <algorithm>
#include <cstdint>
#include <limits>

TimerOne* TimerCount::TakeRecord() {
    if (!dicTimerPool.empty()) {
        TimerOne* record = dicTimerPool.back();
        dicTimerPool.pop_back();
        return record;
    }
    records_.push_back(std::make_unique<TimerOne>());
    return records_.back().get();
}

void TimerCount::CreateTimeOne(const std::string& name, std::int32_t count, float interval,
                               eng::RunActionParam callback, bool atOnce,
                               eng::RunActionParam lastCallback, eng::ParamArray param) {
    TimerOne* timer = TakeRecord();
    timer->Reset(timeNow);
    timer->mStrTimerName = name;
    timer->mCount = count;
    timer->mInterval = interval;
    timer->mParam = std::move(param);
    timer->mCallback = std::move(callback);
    timer->mLastCallback = std::move(lastCallback);
    timer->mDueNow = atOnce;
    // A timer still waiting under the same name is replaced and never runs.
    if (auto replaced = dicAddTeam.Set(name, timer)) dicTimerPool.push_back(*replaced);
}

void TimerCount::RemoveTimer(const std::string& key) { dicDeleteKey.push_back(key); }

bool TimerCount::RemovalPending(const std::string& name) const {
    return std::find(dicDeleteKey.begin(), dicDeleteKey.end(), name) != dicDeleteKey.end();
}

void TimerCount::AddTime(float dt) {
    if (pause) return;
    timeNow += dt;
    ApplyRemovals();
    ApplyAdditions();
    RunExpiries();
    RunFrameCallbacks();
}

void TimerCount::ApplyRemovals() {
    // Last callbacks may request further removals; they are applied here too.
    for (std::size_t i = 0; i < dicDeleteKey.size(); ++i) {
        std::string name = dicDeleteKey[i];
        std::optional<TimerOne*> removed = dicRunTeam.Remove(name);
        if (!removed) continue;
        TimerOne* timer = *removed;
        eng::RunActionParam last = timer->mLastCallback;
        // The record is free before the last callback runs, so a timer the
        // callback creates may reuse it.
        dicTimerPool.push_back(timer);
        if (last) last(timer->mLastParam.value_or(eng::ParamArray{}));
    }
    dicDeleteKey.clear();
}

void TimerCount::ApplyAdditions() {
    dicAddTeam.ForEach([this](const std::string& name, TimerOne* timer) {
        // A running timer of the same name is replaced without its last callback.
        if (auto replaced = dicRunTeam.Set(name, timer)) dicTimerPool.push_back(*replaced);
    });
    dicAddTeam.Clear();
}

void TimerCount::RunExpiries() {
    // Callbacks cannot change the running set: creations wait in dicAddTeam
    // and removals in dicDeleteKey until the next tick.
    // The name is used only before the callback runs.
    dicRunTeam.ForEach([this](const std::string& name, TimerOne* timer) {
        if (timer->mPause || RemovalPending(name)) return;
        float elapsed = timeNow - timer->lastTime - timer->timeLeft;
        bool due = timer->mDueNow || elapsed > timer->mInterval;
        if (!due) return;
        bool atOnce = timer->mDueNow;
        timer->mDueNow = false;
        // A timer without end stops counting at the largest count.
        if (timer->curCount < std::numeric_limits<std::int32_t>::max()) timer->curCount += 1;
        if (timer->mCount != -1 && timer->curCount >= timer->mCount) RemoveTimer(name);
        if (timer->mCallback) {
            eng::RunActionParam callback = timer->mCallback;
            callback(timer->mParam);
        }
        // The overshoot is carried into the next period; an at-once expiry
        // starts its first full period now.
        timer->timeLeft = atOnce ? 0.0f : timer->mInterval - elapsed;
        timer->lastTime = timeNow;
    });
}

void TimerCount::RunFrameCallbacks() {
    // By position, re-reading the length: callbacks may add or remove items.
    // A callback whose object is gone is dropped on the way.
    for (std::size_t i = 0; i < frameCallbackList.size();) {
        eng::CallbackItem item = frameCallbackList[i];
        if (item.mCallback.Dead()) {
            frameCallbackList.erase(frameCallbackList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        item.DoCallback();
        ++i;
    }
}

void TimerCount::PauseOneTimer(const std::string& strTimerName) {
    TimerOne** found = dicRunTeam.Find(strTimerName);
    if (!found || (*found)->mPause) return;
    TimerOne* timer = *found;
    timer->timeLeft = timer->timeLeft - (timeNow - timer->lastTime);
    timer->mPause = true;
}

void TimerCount::ContinueOneTimer(const std::string& strTimerName) {
    TimerOne** found = dicRunTeam.Find(strTimerName);
    if (!found || !(*found)->mPause) return;
    (*found)->mPause = false;
    (*found)->lastTime = timeNow;
}

void TimerCount::AddFrameCallback(eng::RunActionParam callback, eng::ParamArray param) {
    DropDeadFrameCallbacks();
    eng::CallbackItem item;
    item.Init(std::move(callback), std::move(param));
    frameCallbackList.push_back(std::move(item));
}

void TimerCount::DropDeadFrameCallbacks() {
    eng::EraseDead(frameCallbackList, [](const eng::CallbackItem& item) -> const auto& { return item.mCallback; });
}

void TimerCount::RemoveFrameCallback(const eng::RunActionParam& callback) {
    DropDeadFrameCallbacks();
    auto it = std::find_if(frameCallbackList.begin(), frameCallbackList.end(),
                           [&](const eng::CallbackItem& item) { return item.mCallback == callback; });
    if (it != frameCallbackList.end()) frameCallbackList.erase(it);
}
