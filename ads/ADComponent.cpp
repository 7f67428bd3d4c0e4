/*
 * Ties one button node to the rewarded-ad flow. Awake turns the stored paths into nodes and
 * listens for the player's "onAdClosed" announcement; a click passes ADID to AdManager as the name
 * of the requester. The announcement carries no ad name, so a component compares the stored
 * requester with its own ADID and goes on only when they match. The "onRewarded" flag then decides
 * between the reward and the close branch. Deserialize has to run before Awake, which reads the
 * paths it fills in.
 */
#include "ads/ADComponent.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/BindPropManager.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"

ENG_REGISTER_COMPONENT(ADComponent)

namespace {

// A missing key or a value that is not an array gives an empty list, and items that FromJson
// rejects are left out while the others keep their order.
std::vector<eng::BoundAction> ReadActions(const eng::Json& fields, const char* key) {
    std::vector<eng::BoundAction> actions;
    eng::Json list = eng::JsonGet(fields, key);
    if (!list || !list->IsArray()) return actions;
    for (const eng::Json& item : list->Items()) {
        eng::BoundAction action;
        if (eng::BoundAction::FromJson(item, &action)) actions.push_back(std::move(action));
    }
    return actions;
}

eng::Json WriteActions(const std::vector<eng::BoundAction>& actions) {
    eng::Json list = eng::JsonValue::Array();
    for (const auto& action : actions) list->Push(action.ToJson());
    return list;
}

// Awake and OnDestroy both build the listener here, so that unbinding names the same object and
// method as binding did.
CustomCallBackDelelage CloseListener(ADComponent* self) {
    return CustomCallBackDelelage::Bind(self, &ADComponent::OnRewardAdClose);
}

}  // namespace

void ADComponent::Deserialize(const eng::Json& f) {
    eng::fields::Read(f, "ADID", &ADID);
    eng::fields::Read(f, "ADReadyShow", &readyPath_);
    eng::fields::Read(f, "ADUnReadyShow", &unReadyPath_);
    eng::fields::Read(f, "ADBtn", &buttonPath_);
    // An absent key keeps the current list, whereas a key that is present replaces it, even with
    // an empty one.
    if (eng::JsonGet(f, "Reward")) RewardActions = ReadActions(f, "Reward");
    if (eng::JsonGet(f, "Close")) CloseActions = ReadActions(f, "Close");
}

eng::Json ADComponent::Serialize() const {
    eng::Json o = eng::JsonValue::Object();
    o->Set("ADID", eng::JsonValue::String(ADID));
    o->Set("ADReadyShow", eng::JsonValue::String(readyPath_));
    o->Set("ADUnReadyShow", eng::JsonValue::String(unReadyPath_));
    o->Set("ADBtn", eng::JsonValue::String(buttonPath_));
    if (!RewardActions.empty()) o->Set("Reward", WriteActions(RewardActions));
    if (!CloseActions.empty()) o->Set("Close", WriteActions(CloseActions));
    return o;
}

void ADComponent::Awake() {
    if (!readyPath_.empty()) ADReadyShow = eng::FindByActionPath(node(), readyPath_);
    if (!unReadyPath_.empty()) ADUnReadyShow = eng::FindByActionPath(node(), unReadyPath_);
    eng::Node* buttonNode = buttonPath_.empty() ? node() : eng::FindByActionPath(node(), buttonPath_);
    // ADBtn stays null when the path finds no node or the node has no button; the click listener
    // is then not attached.
    ADBtn = buttonNode ? buttonNode->GetComponent<eng::Button>() : nullptr;
    if (ADBtn) ADBtn->onClick.AddListener(eng::UIEvent<>::Listener::Bind(this, &ADComponent::ADBtnClick));
    auto* entities = SC::GetC<EntityManager>();
    auto* binds = SC::GetC<BindPropManager>();
    if (entities && binds) binds->BindCustomProp(entities->GetMe(), "onAdClosed", CloseListener(this), false);
}

void ADComponent::OnDestroy() {
    auto* entities = SC::GetC<EntityManager>();
    auto* binds = SC::GetC<BindPropManager>();
    if (entities && binds) binds->UnBindCustomProp(entities->GetMe(), "onAdClosed", CloseListener(this));
}

void ADComponent::OnEnable() {
    auto* ads = SC::GetC<AdManager>();
    // A missing AdManager counts as not ready, so the "unready" node is the one shown.
    const bool ready = ads && ads->RewardAdIsReady();
    if (eng::Node* shown = ADReadyShow.Get()) shown->SetActive(ready);
    if (eng::Node* shown = ADUnReadyShow.Get()) shown->SetActive(!ready);
}

void ADComponent::ADBtnClick() { ShowRewardVideo(ADID); }

void ADComponent::ShowRewardVideo(const std::string& adId) {
    auto* ads = SC::GetC<AdManager>();
    // Readiness is asked again here because what the node shows dates from its last OnEnable.
    if (ads && ads->RewardAdIsReady()) ads->ShowRewardAd(adId);
}

void ADComponent::OnRewardAdClose(Entity*) {
    auto* role = SC::GetC<RoleData>();
    if (!role) return;
    std::string requester = eng::JsonText(role->GetRoleTempData("AdRequestSendGUI"));
    // The text may come with its JSON quotes, so "GameOver_Gold" in quotes is reduced to the bare
    // name before comparing. An ADID must therefore contain no quote itself.
    requester.erase(std::remove(requester.begin(), requester.end(), '"'), requester.end());
    if (requester != ADID) return;
    // AdManager gives the reward report the shorter delay (0.05 s against 0.1 s), so that this
    // flag is written before the closing is announced.
    eng::Json rewarded = role->GetRoleTempData("onRewarded", false);
    if (rewarded && rewarded->AsBool()) GetReward();
    else CloseAD();
}

void ADComponent::GetReward() {
    RewardEvent.Invoke();
    for (const auto& action : RewardActions) action.Invoke(node());
}

void ADComponent::CloseAD() {
    CloseEvent.Invoke();
    for (const auto& action : CloseActions) action.Invoke(node());
}
