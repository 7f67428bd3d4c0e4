/*
 * Wires the in-level buttons to the managers and repaints the texts and stars from role values.
 * Awake looks nodes up by path, draws the star row, then registers the watchers through which
 * later announcements reach the Change methods. While the screen is enabled, a repeating timer
 * compares the clock with LastMoveTime, which ChangeTipStep resets, to switch the hint button's
 * animation. The star lists and BtnParent are static: Awake fills them and OnDestroy empties them,
 * so the static methods work on whichever screen filled them last.
 */
#include "screens/VandrelGameGUI.h"

#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "screens/GUIManager.h"
#include "screens/ScreenNodes.h"

ENG_REGISTER_COMPONENT(VandrelGameGUI)
// The rewarded-ad buttons of the template bind their reward to these.
ENG_REGISTER_ACTION(VandrelGameGUI, TipADReward);
ENG_REGISTER_ACTION(VandrelGameGUI, SkipADReward);

namespace {
// OnEnable creates the timer and OnDisable removes it by this same name; with two different names
// it would keep running on a disabled screen.
constexpr const char* kTipTimer = "TipAnitor";

float ClockNow() {
    auto* timers = SC::GetC<TimerManager>();
    return timers ? timers->GetTimeNow() : 0.0f;
}

BaseMode* CurrentMode() {
    auto* modes = SC::GetC<GameModeManager>();
    return modes ? modes->GetCurrentMode() : nullptr;
}
}  // namespace

void VandrelGameGUI::Awake() {
    BaseGUI::Awake();
    eng::Node* root = node();

    BtnParent = screens::FindNode(root, "Btn");
    screens::OnClick(root, "Btn/SettingBtn", eng::RunAction::Bind(this, &VandrelGameGUI::SettingGame));
    screens::OnClick(root, "Btn/RestartBtn", eng::RunAction::Bind(this, &VandrelGameGUI::RestartGame));
    screens::OnClick(root, "Btn/RevokeBtn", eng::RunAction::Bind(this, &VandrelGameGUI::RevokeGame));
    screens::OnClick(root, "Btn/QuitBtn", eng::RunAction::Bind(this, &VandrelGameGUI::QuitGame));
    TipBtn = screens::FindNode(root, "TipPanel/TipBtn");
    TipAnitor = TipBtn ? TipBtn->GetComponent<eng::Animator>() : nullptr;
    screens::OnClick(root, "TipPanel/TipBtn", eng::RunAction::Bind(this, &VandrelGameGUI::TipBtnClick));
    ChooseTipPanel = screens::FindNode(root, "TipPanel/ChooseTipPanel");
    screens::OnClick(root, "TipPanel/ChooseTipPanel", eng::RunAction::Bind(this, &VandrelGameGUI::CloseTip));
    screens::OnClick(root, "TipPanel/ChooseTipPanel/GoldTipBtn",
                     eng::RunAction::Bind(this, &VandrelGameGUI::GoldTipBtnClick));
    // The panel starts closed. This has to follow the lookup of ChooseTipPanel, which CloseTip
    // hides.
    CloseTip();

    Level = screens::FindText(root, "Info/Level/Text");
    MoveStep = screens::FindText(root, "Info/MoveStep/Text");
    GoldText = screens::FindText(root, "Info/Gold/Text");
    TipGoldText = screens::FindText(root, "TipPanel/ChooseTipPanel/GoldTipBtn/Text");
    screens::SetText(TipGoldText, std::to_string(GetNeedGold()));

    // The slots first, then each slot's filled star, both in child order.
    StarBGList.clear();
    // The lists are static, so without clearing them the slots found below would be appended to
    // whatever they still hold.
    StarList.clear();
    if (eng::NodeRef row = screens::FindNode(root, "Info/Star")) {
        for (eng::Node* slot : row->Children()) {
            slot->SetActive(false);
            StarBGList.push_back(slot->Ref());
        }
        for (eng::Node* slot : row->Children()) {
            eng::Node* star = slot->FindChild("Star");
            if (star) star->SetActive(false);
            else eng::Log::Error(slot->Name() + ": a star slot without its \"Star\"");
            // A slot without a star still gets an empty entry, so StarList keeps the length and
            // order of StarBGList and index i names the same slot in both.
            StarList.push_back(star ? star->Ref() : eng::NodeRef());
        }
    }
    RefeshStar();

    screens::Watch("Level", CustomCallBackDelelage::Bind(this, &VandrelGameGUI::ChangeLevel));
    screens::Watch("MoveStep", CustomCallBackDelelage::Bind(this, &VandrelGameGUI::ChangeMoveStep));
    screens::Watch("TipStep", CustomCallBackDelelage::Bind(this, &VandrelGameGUI::ChangeTipStep));
    screens::Watch("Star", CustomCallBackDelelage::Bind(this, &VandrelGameGUI::StarChange));
    screens::Watch("Gold", CustomCallBackDelelage::Bind(this, &VandrelGameGUI::GoldChange));
}

void VandrelGameGUI::OnDestroy() {
    // The class-wide references name this screen's nodes; a screen made
    // again fills them anew.
    BtnParent = {};
    StarList.clear();
    StarBGList.clear();
}

void VandrelGameGUI::OnEnable() {
    if (auto* timers = SC::GetC<TimerManager>())
        timers->CreateRepeateTimeOne(TimerType::Battle, kTipTimer, -1, 2.0f,
                                     eng::RunActionParam::Bind(this, &VandrelGameGUI::OnTipAnitor), false);
}

void VandrelGameGUI::OnDisable() {
    if (auto* timers = SC::GetC<TimerManager>()) timers->RemoveTimer(TimerType::Battle, kTipTimer);
}

// With tipAnitorTime at 5 and the last hint announcement at 10 s, a run at 14 s finds 4 s idle and
// clears the flag, while one at 16 s finds 6 s and sets it. Exactly 5 s is not yet enough.
void VandrelGameGUI::OnTipAnitor(const eng::ParamArray&) { SetTipFlag(ClockNow() - LastMoveTime > tipAnitorTime); }

// TipAnitor is a raw pointer to a component on TipBtn's node, so the node reference is tested
// before the pointer is used.
void VandrelGameGUI::SetTipFlag(bool on) {
    if (TipBtn && TipAnitor) TipAnitor->SetBool("Tip", on);
}

// ---- buttons

void VandrelGameGUI::SettingGame() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI("GameSettingGUI");
}

void VandrelGameGUI::RestartGame() {
    if (BaseMode* mode = CurrentMode()) mode->Restart();
}

void VandrelGameGUI::RevokeGame() {
    if (auto* revoke = SC::GetC<RevokeManager>()) revoke->Revoke(true);
}

// The state becomes LOSE before Lose runs, so the mode already finds it set; it is also set when
// there is no current mode.
void VandrelGameGUI::QuitGame() {
    auto* modes = SC::GetC<GameModeManager>();
    if (!modes) return;
    modes->mState = GameState::LOSE;
    if (BaseMode* mode = modes->GetCurrentMode()) mode->Lose();
}

void VandrelGameGUI::TipBtnClick() { screens::SetShown(ChooseTipPanel, true); }

void VandrelGameGUI::CloseTip() { screens::SetShown(ChooseTipPanel, false); }

// Buys a hint. At a price of 100, 250 gold leaves 150 and exactly 100 leaves 0, while 99 is
// refused with the panel still open. Gold that was never stored counts as 0.
void VandrelGameGUI::GoldTipBtnClick() {
    auto* role = SC::GetC<RoleData>();
    if (!role) return;
    std::int32_t gold = screens::IntOf(role->GetRoleData("Gold", 0));
    std::int32_t price = GetNeedGold();
    if (gold < price) {
        eng::Log::Info("金钱不足");
        return;
    }
    role->SetRoleData("Gold", gold - price);
    if (auto* moves = SC::GetC<MoveManager>()) moves->StartTip();
    CloseTip();
}

// Gives the same hint as GoldTipBtnClick without touching the gold.
void VandrelGameGUI::TipADReward() {
    if (auto* moves = SC::GetC<MoveManager>()) moves->StartTip();
    CloseTip();
}

void VandrelGameGUI::SkipADReward() {
    if (auto* levels = SC::GetC<LevelManager>()) levels->SkipLevel();
}

// The price is 100 both when the mode manager is absent and when the value is not configured.
std::int32_t VandrelGameGUI::GetNeedGold() {
    auto* modes = SC::GetC<GameModeManager>();
    return modes ? modes->GetVI("TipNeedGole", 100) : 100;
}

// ---- watchers

void VandrelGameGUI::ChangeLevel(Entity*) {
    screens::SetText(Level, screens::ShownLevel());
}

void VandrelGameGUI::ChangeMoveStep(Entity*) {
    screens::SetText(MoveStep, screens::TextOf(screens::Temporary("MoveStep")));
}

// Shows the hint button while a hint can start, and restarts the idle count: the flag drops at
// once and OnTipAnitor raises it again after more than tipAnitorTime without another announcement.
void VandrelGameGUI::ChangeTipStep(Entity*) {
    auto* moves = SC::GetC<MoveManager>();
    screens::SetShown(TipBtn, moves && moves->CheckCanStartTip());
    LastMoveTime = ClockNow();
    SetTipFlag(false);
}

void VandrelGameGUI::GoldChange(Entity*) { screens::SetText(GoldText, screens::TextOf(screens::Stored("Gold"))); }

// Paints nothing on an announcement: the row changes through RefeshStar, SubStar and AddStar
// instead.
void VandrelGameGUI::StarChange(Entity*) {}

// ---- class-wide: the star row and the button group

void VandrelGameGUI::StartInit() {
    ShowBtn(true);
    RefeshStar();
}

void VandrelGameGUI::ShowBtn(bool show) { screens::SetShown(BtnParent, show); }

// Redraws the whole row, slots before stars. With four slots and a "Star" value of 2, stars 0 and
// 1 are shown and 2 and 3 hidden; a value above the slot count fills them all.
void VandrelGameGUI::RefeshStar() {
    RefeshStarBG();
    std::int32_t filled = screens::IntOf(screens::Temporary("Star"));
    for (std::size_t i = 0; i < StarList.size(); ++i)
        screens::SetShown(StarList[i], static_cast<std::int64_t>(i) < filled);
}

void VandrelGameGUI::RefeshStarBG() {
    auto* map = SC::GetC<MapManager>();
    std::int64_t people = map ? map->GetPeopleCount() : 0;
    // The index is compared as a signed number, so a count of 0 or less hides every slot instead
    // of wrapping to a huge unsigned value.
    for (std::size_t i = 0; i < StarBGList.size(); ++i)
        screens::SetShown(StarBGList[i], static_cast<std::int64_t>(i) < people);
}

// The filled star of slot `starIndex`; none, with "StarNum Erro:" in the log,
// for an index outside the slots. Before the screen exists there are no
// slots and nothing is said: the screen draws the row when it is made.
static eng::NodeRef StarAt(std::int32_t starIndex) {
    if (VandrelGameGUI::StarList.empty()) return {};
    // The negative test comes first because the cast would turn -1 into a huge index. With three
    // slots, 0 to 2 pass and 3 is logged.
    if (starIndex < 0 || static_cast<std::size_t>(starIndex) >= VandrelGameGUI::StarList.size()) {
        eng::Log::Error("StarNum Erro:" + std::to_string(starIndex));
        return {};
    }
    return VandrelGameGUI::StarList[static_cast<std::size_t>(starIndex)];
}

void VandrelGameGUI::SubStar(std::int32_t starIndex) { screens::SetShown(StarAt(starIndex), false); }

void VandrelGameGUI::AddStar(std::int32_t starIndex) {
    eng::NodeRef star = StarAt(starIndex);
    screens::SetShown(star, true);
    // StarAt returns an empty reference for a bad index, an empty row or a slot without its star,
    // so the method must stop before the dereference below.
    if (!star) return;
    if (auto* animator = star->GetComponent<eng::Animator>()) animator->Play("StarShow");
}
