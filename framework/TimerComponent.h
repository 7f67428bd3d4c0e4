#pragma once
// The node script that drives the timer service from the frame loop. It
// sits on one node of the start scene.
#include "engine/scene/Component.h"

// The common base of the framework's node scripts; no behaviour of its own.
class BaseComponent : public eng::Component {};

// A node script that templates may carry; it does nothing.
class MoveComponent : public BaseComponent {};

class TimerComponent : public BaseComponent {
public:
    // Created: the timer groups are made (a second Init only adds missing ones).
    void Awake() override;
    void Start() override;
    // Every frame: the timers advance by the frame time.
    void Update(float dt) override;
};
