#pragma once
// The tutorial. For now it loads its list of teaching levels at start-up.
#include <string>

#include "engine/Callback.h"
#include "framework/Singleton.h"

class GuideManager : public Singleton<GuideManager>, public eng::Tracked {
public:
    // Starts loading "Config\GuideConfig" at once, outside the configuration chain.
    void Init() override;
    // Hides the tutorial's pointer (the tutorial fills it).
    void StopGuide();

private:
    void OnGuideConfig(const std::string& text);
};
