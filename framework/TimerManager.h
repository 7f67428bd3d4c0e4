#pragma once
// Named delayed and repeating callbacks, run from the frame clock in three
// independent groups (one per TimerType). TimerComponent advances them.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "framework/Singleton.h"
#include "framework/TimerGroup.h"
#include "framework/TimerOne.h"

class TimerManager : public Singleton<TimerManager> {
public:
    std::map<TimerType, TimerCount> mTimerDic;

    // Makes a group with clock 0 for each TimerType that has none yet.
    void Init() override;
    // Ticks every group: Normal, NoStop, then Battle.
    void AddTime(float dt);

    void CreateRepeateTimeOne(TimerType timerType, const std::string& strTimerName, std::int32_t count,
                              float interval, eng::RunActionParam callback, bool atOnce = false,
                              eng::ParamArray param = {});
    void CreateRepeateTimeOneNormal(const std::string& strTimerName, std::int32_t count, float interval,
                                    eng::RunActionParam callback, bool atOnce = false,
                                    eng::ParamArray param = {});
    void CreateRepeateTimeOneWithCallback(TimerType timerType, const std::string& strTimerName,
                                          std::int32_t count, float interval, eng::RunActionParam callback,
                                          bool atOnce, eng::RunActionParam lastCallback,
                                          eng::ParamArray param = {});
    // One-shot: count 1, not at once, no last callback.
    void CreateDelayTimeOne(TimerType timerType, const std::string& strTimerName, float interval,
                            eng::RunActionParam callback, eng::ParamArray param = {});
    void CreateDelayTimeOneNormal(const std::string& strTimerName, float interval, eng::RunActionParam callback,
                                  eng::ParamArray param = {});

    // The NoStop group's clock: the program's running time in seconds.
    float GetTimeNow() const;

    void StopTimerNormal();
    void ContinueNormal();

    void RemoveTimer(const std::string& key);
    void RemoveTimer(TimerType timerType, const std::string& key);

    // The group of that type; none before Init.
    TimerCount* GetGroup(TimerType timerType);
};
