/*
 * Routes timer requests to one of three groups and ticks those groups in a fixed order. The
 * creation methods narrow down to CreateRepeateTimeOneWithCallback, which hands the request to the
 * group's CreateTimeOne; the timer joins the running set at that group's next unpaused tick. Init
 * has to come first, since a request for a missing group is dropped without a report.
 */
#include "framework/TimerManager.h"

namespace {
constexpr TimerType kTickOrder[] = {TimerType::Normal, TimerType::NoStop, TimerType::Battle};
}

void TimerManager::Init() {
    // try_emplace builds the non-copyable group in place and leaves an existing one, with its
    // clock and timers, untouched.
    for (TimerType type : kTickOrder) mTimerDic.try_emplace(type);
}

void TimerManager::AddTime(float dt) {
    for (TimerType type : kTickOrder)
        if (TimerCount* group = GetGroup(type)) group->AddTime(dt);
}

TimerCount* TimerManager::GetGroup(TimerType timerType) {
    auto it = mTimerDic.find(timerType);
    return it == mTimerDic.end() ? nullptr : &it->second;
}

void TimerManager::CreateRepeateTimeOne(TimerType timerType, const std::string& strTimerName, std::int32_t count,
                                        float interval, eng::RunActionParam callback, bool atOnce,
                                        eng::ParamArray param) {
    CreateRepeateTimeOneWithCallback(timerType, strTimerName, count, interval, std::move(callback), atOnce,
                                     nullptr, std::move(param));
}

void TimerManager::CreateRepeateTimeOneNormal(const std::string& strTimerName, std::int32_t count, float interval,
                                              eng::RunActionParam callback, bool atOnce, eng::ParamArray param) {
    CreateRepeateTimeOne(TimerType::Normal, strTimerName, count, interval, std::move(callback), atOnce,
                         std::move(param));
}

void TimerManager::CreateRepeateTimeOneWithCallback(TimerType timerType, const std::string& strTimerName,
                                                    std::int32_t count, float interval,
                                                    eng::RunActionParam callback, bool atOnce,
                                                    eng::RunActionParam lastCallback, eng::ParamArray param) {
    TimerCount* group = GetGroup(timerType);
    if (!group) return;
    group->CreateTimeOne(strTimerName, count, interval, std::move(callback), atOnce, std::move(lastCallback),
                         std::move(param));
}

void TimerManager::CreateDelayTimeOne(TimerType timerType, const std::string& strTimerName, float interval,
                                      eng::RunActionParam callback, eng::ParamArray param) {
    // With count 1 the first expiry raises curCount to 1, which meets the limit, so the group
    // queues the removal itself. An interval of 2 expires on the first tick where more than 2 has
    // elapsed, not at exactly 2.
    CreateRepeateTimeOneWithCallback(timerType, strTimerName, 1, interval, std::move(callback), false, nullptr,
                                     std::move(param));
}

void TimerManager::CreateDelayTimeOneNormal(const std::string& strTimerName, float interval,
                                            eng::RunActionParam callback, eng::ParamArray param) {
    CreateDelayTimeOne(TimerType::Normal, strTimerName, interval, std::move(callback), std::move(param));
}

float TimerManager::GetTimeNow() const {
    auto it = mTimerDic.find(TimerType::NoStop);
    return it == mTimerDic.end() ? 0.0f : it->second.timeNow;
}

void TimerManager::StopTimerNormal() {
    // A paused group's AddTime returns at once, so its clock, queued additions, removals and frame
    // callbacks all wait too.
    if (TimerCount* group = GetGroup(TimerType::Normal)) group->Pause();
}

void TimerManager::ContinueNormal() {
    if (TimerCount* group = GetGroup(TimerType::Normal)) group->Continue();
}

void TimerManager::RemoveTimer(const std::string& key) { RemoveTimer(TimerType::Normal, key); }

void TimerManager::RemoveTimer(TimerType timerType, const std::string& key) {
    // The name is only queued. The next tick applies removals before additions, so removing a name
    // and then creating it again before that tick keeps the new timer.
    if (TimerCount* group = GetGroup(timerType)) group->RemoveTimer(key);
}
