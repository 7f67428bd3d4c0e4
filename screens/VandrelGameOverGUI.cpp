/*
 * Shows what the level earned, pays it into the player's gold and moves on to the next attempt.
 * The temporary "Gold" is the reward, while the stored "Gold" is the player's balance.
 * NextBtnClick and Reward both end in GetRewardGold, which pays once per showing, sends the coin
 * flying, locks the buttons and starts a timer. When that timer fires, OnWaitEff starts the next
 * level and releases the lock.
 */
#include "screens/VandrelGameOverGUI.h"

#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/SmallManager.h"
#include "screens/GUIManager.h"
#include "screens/ScreenNodes.h"

ENG_REGISTER_COMPONENT(VandrelGameOverGUI)
// The rewarded-ad button's reward and close events are bound to these in
// the template.
ENG_REGISTER_ACTION(VandrelGameOverGUI, Reward);
ENG_REGISTER_ACTION(VandrelGameOverGUI, Close);

namespace {
// The ad factor, 1 when not configured.
std::int32_t AdFactor() {
    auto* configs = SC::GetC<ConfigManager>();
    return configs ? configs->GetVI("GameOverGoldMultiple", 1) : 1;
}
}  // namespace

void VandrelGameOverGUI::Awake() {
    eng::Node* root = node();
    screens::OnClick(root, "Btn/NextBtn", eng::RunAction::Bind(this, &VandrelGameOverGUI::NextBtnClick));
    GoldText = screens::FindText(root, "Info/Gold/Text");
    AddGoldText = screens::FindText(root, "Info/AddGold/Text");
    ADGoldText = screens::FindText(root, "Btn/ADBtn/Text");
}

void VandrelGameOverGUI::Start() {
    RemoveCanvas();
    screens::Watch("Gold", CustomCallBackDelelage::Bind(this, &VandrelGameOverGUI::GoldChange));
}

void VandrelGameOverGUI::OnEnable() {
    collected_ = false;
    eng::Json reward = screens::Temporary("Gold");
    screens::SetText(AddGoldText, screens::TextOf(reward));
    // Widened before multiplying, so a large reward cannot overflow 32 bits. A reward of 50 with a
    // factor of 3 shows 150.
    std::int64_t paid = static_cast<std::int64_t>(AdFactor()) * screens::IntOf(reward);
    screens::SetText(ADGoldText, std::to_string(paid));
}

void VandrelGameOverGUI::GoldChange(Entity*) { screens::SetText(GoldText, screens::TextOf(screens::Stored("Gold"))); }

void VandrelGameOverGUI::NextLevel() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("GameOverGUI");
    if (auto* modes = SC::GetC<GameModeManager>()) modes->StartEvent("NormalMode");
}

void VandrelGameOverGUI::GetRewardGold(float doubleR) {
    // The button lock keeps a second press out, not the ad's reward event.
    if (collected_) return;
    // Set before anything is paid, so a second call during the wait returns above. OnEnable clears
    // it for the next showing.
    collected_ = true;
    // 1. Pay in silence: the texts update at the next announcement of
    //    "Gold", which the next level start makes.
    eng::Json reward = screens::Temporary("Gold");
    // A numeric reward is used directly, and anything else, null included, goes through IntOf. A
    // reward of 50 with doubleR at 3 adds 150.
    float amount = reward && reward->IsNumber() ? static_cast<float>(reward->AsNumber())
                                                : static_cast<float>(screens::IntOf(reward));
    if (auto* role = SC::GetC<RoleData>()) role->AddRoleData("Gold", amount * doubleR, true);
    // 2. The coin flies to the gold display.
    if (auto* elements = SC::GetC<GameElementManager>())
        elements->CreateObjBase("GoldFly", 1.5f, eng::RunActionParam::Bind(this, &VandrelGameOverGUI::OnGoldFly));
    // 3. Every button of the game waits until the next level has started.
    SC::Btn_Interactable = true;
    // 4. Then the next level.
    if (auto* timers = SC::GetC<TimerManager>())
        timers->CreateDelayTimeOne(TimerType::NoStop, "WaitEff", 1.5f,
                                   eng::RunActionParam::Bind(this, &VandrelGameOverGUI::OnWaitEff));
}

void VandrelGameOverGUI::OnGoldFly(const eng::ParamArray& param) {
    eng::NodeRef coin = eng::ParamAt<eng::NodeRef>(param, 0);
    if (!coin) return;
    auto* small = SC::GetC<SmallManager>();
    eng::Node* layer = small && small->UIParent ? small->UIParent.Get() : eng::Scene::Find("Canvas/UIParent");
    // The parent is set first because the local scale, position and moves below are relative to
    // it.
    if (layer) coin->SetParent(layer, false);
    coin->SetLocalScale({1, 1, 1});
    coin->SetLocalPosition({0, 100, 0});
    // Equal to the starting point, so the coin simply ends where it began when the gold display is
    // not found.
    eng::Vector3 target{0, 100, 0};
    auto* gui = SC::GetC<GUIManager>();
    eng::NodeRef screen = gui ? gui->GetNode("GameOverGUI") : eng::NodeRef();
    if (eng::Node* gold = screen ? screen->Find("Info/Gold") : nullptr) target = gold->LocalPosition();
    // A pause, a dip from 100 to 82, the rise back and the flight to the target take 0.24 + 0.08 +
    // 0.24 + 0.288 = 0.848 s, shorter than the 1.5 s wait before the next level.
    eng::SequencePtr flight = eng::Tweens::NewSequence();
    flight->AppendInterval(0.24f);
    flight->Append(eng::Tweens::LocalMove(coin, {0, 82, 0}, 0.08f));
    flight->Append(eng::Tweens::LocalMove(coin, {0, 100, 0}, 0.24f));
    flight->Append(eng::Tweens::LocalMove(coin, target, 0.288f));
}

void VandrelGameOverGUI::OnWaitEff(const eng::ParamArray&) {
    NextLevel();
    // The flag holds buttons back while it is true, despite its name. Clearing it after NextLevel
    // keeps presses out until the start has been requested.
    SC::Btn_Interactable = false;
}

void VandrelGameOverGUI::Reward() { GetRewardGold(static_cast<float>(AdFactor())); }

// Leaves collected_ alone, so the plain reward can still be collected after an ad that paid
// nothing.
void VandrelGameOverGUI::Close() { eng::Log::Info("广告关闭"); }
