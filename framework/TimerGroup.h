#pragma once
// One timer group: its own clock, its running timers, and the two-phase
// additions and removals that let callbacks create and remove timers while
// the group is being walked.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Callback.h"
#include "framework/TimerOne.h"

// A name-keyed table that keeps its entries in slots: new names take the
// most recently freed slot first, else a new slot at the end; a replaced
// name keeps its slot. Walking it goes through the slots in order. This is
// what gives the running timers their firing order.
template <class V>
class TimerSlotTable {
public:
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].value;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    std::size_t Size() const { return index_.size(); }

    // Stores value under key; hands back the value it replaced, if any.
    std::optional<V> Set(const std::string& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            V old = std::move(slots_[it->second].value);
            slots_[it->second].value = std::move(value);
            return old;
        }
        std::size_t at;
        if (!free_.empty()) {
            at = free_.back();
            free_.pop_back();
        } else {
            at = slots_.size();
            slots_.emplace_back();
        }
        slots_[at] = Slot{key, std::move(value), true};
        index_.emplace(key, at);
        return std::nullopt;
    }

    std::optional<V> Remove(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        std::size_t at = it->second;
        index_.erase(it);
        V old = std::move(slots_[at].value);
        slots_[at] = Slot{};
        free_.push_back(at);
        return old;
    }

    void Clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    // Slot-ordered walk; fn(key, value). The walk goes by position, so it
    // stays safe even should fn change the table; the key and value handed
    // to fn are only good until fn changes it.
    template <class F>
    void ForEach(F&& fn) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].used) fn(slots_[i].key, slots_[i].value);
    }

private:
    struct Slot {
        std::string key;
        V value{};
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;  // freed slots, the last freed at the back
    std::unordered_map<std::string, std::size_t> index_;
};

class TimerCount {
public:
    TimerCount() = default;
    TimerCount(const TimerCount&) = delete;
    TimerCount& operator=(const TimerCount&) = delete;

    // Timers created since the last tick, waiting to join.
    TimerSlotTable<TimerOne*> dicAddTeam;
    // Removal requests since the last tick, in request order.
    std::vector<std::string> dicDeleteKey;
    TimerSlotTable<TimerOne*> dicRunTeam;
    // Records of removed timers, kept for reuse.
    std::vector<TimerOne*> dicTimerPool;
    // Calls made on every tick.
    std::vector<eng::CallbackItem> frameCallbackList;
    // The sum of the frame times given while not paused.
    float timeNow = 0.0f;
    bool pause = false;

    // Behind every creation of the timer service.
    void CreateTimeOne(const std::string& name, std::int32_t count, float interval,
                       eng::RunActionParam callback, bool atOnce, eng::RunActionParam lastCallback,
                       eng::ParamArray param);
    // A removal request, applied at the start of the next tick.
    void RemoveTimer(const std::string& key);
    void AddTime(float dt);

    void Pause() { pause = true; }
    void Continue() { pause = false; }
    void PauseOneTimer(const std::string& strTimerName);
    void ContinueOneTimer(const std::string& strTimerName);
    bool TimeIsRun(const std::string& strTimerName) const { return dicRunTeam.Contains(strTimerName); }

    void AddFrameCallback(eng::RunActionParam callback, eng::ParamArray param = {});
    void RemoveFrameCallback(const eng::RunActionParam& callback);

    // Timer records this group has ever made (pooled ones included).
    std::size_t RecordCount() const { return records_.size(); }

private:
    TimerOne* TakeRecord();
    bool RemovalPending(const std::string& name) const;
    void ApplyRemovals();
    void ApplyAdditions();
    void RunExpiries();
    void RunFrameCallbacks();
    void DropDeadFrameCallbacks();

    std::vector<std::unique_ptr<TimerOne>> records_;
};
