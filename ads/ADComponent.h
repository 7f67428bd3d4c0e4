#pragma once
// The node script of a rewarded-ad button. It shows whether a rewarded ad
// is ready (refreshed when the node is enabled), starts the ad on a click
// and, when the ad it started closes, runs its reward or its close actions.
//
// Template fields:
//   "ADID"          the name it requests with and knows its own ad by
//                   (default "GameOver_Gold")
//   "ADReadyShow"   path (from this node) of the node shown while an ad is ready
//   "ADUnReadyShow" path of the node shown while none is
//   "ADBtn"         path of the node carrying the button ("" = this node)
//   "Reward", "Close"  lists of bound actions (engine/scene/Actions.h), run after
//                   the RewardEvent / CloseEvent listeners
#include <string>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

class Entity;
namespace eng {
class Button;
}

class ADComponent : public eng::Component {
public:
    eng::UIEvent<> RewardEvent;
    eng::UIEvent<> CloseEvent;
    std::vector<eng::BoundAction> RewardActions;
    std::vector<eng::BoundAction> CloseActions;
    std::string ADID = "GameOver_Gold";
    eng::NodeRef ADReadyShow;
    eng::NodeRef ADUnReadyShow;
    eng::Button* ADBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;

    void ADBtnClick();
    void ShowRewardVideo(const std::string& adId);
    void OnRewardAdClose(Entity* entity);
    void GetReward();
    void CloseAD();

private:
    std::string readyPath_;
    std::string unReadyPath_;
    std::string buttonPath_;
};
