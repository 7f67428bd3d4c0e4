/*
 * Passes the node's life cycle on to TimerManager: Awake and Start run its Init, Update hands it
 * the frame time. While no TimerManager is registered, nothing happens.
 */
#include "framework/TimerComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

ENG_REGISTER_COMPONENT(TimerComponent)
ENG_REGISTER_COMPONENT(MoveComponent)

namespace {
TimerManager* Timers() { return SC::GetC<TimerManager>(); }
}  // namespace

void TimerComponent::Awake() {
    if (auto* timers = Timers()) timers->Init();
}

void TimerComponent::Start() {
    if (auto* timers = Timers()) timers->Init();
}

void TimerComponent::Update(float dt) {
    if (auto* timers = Timers()) timers->AddTime(dt);
}
