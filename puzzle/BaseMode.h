#pragma once
// The base of a game mode: every event is a virtual operation that does
// nothing unless a mode overrides it.
#include <string>
#include <utility>

#include "engine/core/Json.h"

class BaseMode {
public:
    BaseMode() = default;
    explicit BaseMode(std::string modeName) : name(std::move(modeName)) {}
    virtual ~BaseMode() = default;

    virtual void Init() {}
    virtual void Start() {}
    virtual void Restart() {}
    virtual void Continue() {}
    virtual void Pause() {}
    virtual void Over() {}
    virtual void Interrupt() {}
    virtual void Win() {}
    virtual void Summary(bool rankReward = true) { (void)rankReward; }
    virtual void CheckWinLose() {}
    virtual void Lose() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void PutDown() {}
    virtual void OneStepOver() {}

    // The mode's registry name.
    std::string name;
    // The mode's own configuration file, parsed; none until loaded.
    eng::Json config;
};
