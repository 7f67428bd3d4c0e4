#pragma once
// The tutorial: whether the current level is a teaching level (listed in
// "Config\GuideConfig" by its number as the player sees it), and the guide
// screen whose hand points at the next move of the level's stored solution.
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"

class GuideManager : public Singleton<GuideManager>, public eng::Tracked {
public:
    // Whether the level of the current attempt is a teaching level; set by
    // StartGuide.
    bool IsGuide = false;

    // Starts loading "Config\GuideConfig" at once, outside the configuration chain.
    void Init() override;
    // True when the configuration lists the current level (its index + 1).
    bool InGuide();
    // At every level start and after every move that did not win: shows the
    // guide screen on a teaching level and points at the next step.
    void StartGuide();
    // A move starts, or the board is cleared: hides the guide screen.
    void StopGuide();
    // Points the hand at the next step of the solution, when there is one.
    void DoGuide();

private:
    void OnGuideConfig(const std::string& text);
    void OnGuideShown(eng::NodeRef node);
};
