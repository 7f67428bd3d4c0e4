#pragma once
// The jump animation. For now it loads its configuration at start-up.
#include <string>

#include "engine/Callback.h"
#include "framework/Singleton.h"

class AnimationManager : public Singleton<AnimationManager>, public eng::Tracked {
public:
    // Starts loading "Config\AnimationConfig" at once, outside the chain.
    void Init() override;

private:
    void OnAnimationConfig(const std::string& text);
};
