#pragma once
// The level-complete screen: the player's gold, the reward the level earned,
// the next button (the plain reward) and the rewarded-ad button (the reward
// times "GameOverGoldMultiple"). Collecting flies a coin, locks the buttons
// for 1.5 s and then starts the next level.
#include "engine/core/Callback.h"
#include "screens/BaseGUI.h"

class Entity;
namespace eng {
class Text;
}

class VandrelGameOverGUI : public BaseGUI {
public:
    eng::Text* GoldText = nullptr;
    eng::Text* AddGoldText = nullptr;
    eng::Text* ADGoldText = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Hides this screen and starts the next attempt.
    void NextLevel();
    // Collects the reward times doubleR (see the source for the order), once
    // each time the screen is shown.
    void GetRewardGold(float doubleR = 1.0f);
    // The rewarded ad paid out: the reward times the ad factor.
    void Reward();
    // The ad closed without paying out.
    void Close();
    void GoldChange(Entity* entity);

    // The next button: the plain reward.
    void NextBtnClick() { GetRewardGold(1.0f); }

private:
    // Set by the first collect while the screen is shown: a second one (the
    // ad's reward announced just after the next button) pays nothing.
    bool collected_ = false;

    void OnGoldFly(const eng::ParamArray& param);
    void OnWaitEff(const eng::ParamArray& param);
};
