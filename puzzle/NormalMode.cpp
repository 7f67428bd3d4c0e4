/*
 * Runs one attempt at a level, from resetting its counters and swapping the screens to the win or
 * loss that ends it. Each forward move is counted, then tested for a win; without one, the hint
 * and the tutorial move on to the next step. A win pays the reward, advances the level and leaves
 * the game over to a timer. The attempt's state lives in RoleData's temporary values, which the
 * hint code reads too, so Start must reset them before play.
 */
#include "puzzle/NormalMode.h"

#include "board/AnimationManager.h"
#include "board/ControlManager.h"
#include "engine/scene/Node.h"
#include "framework/EntityManager.h"
#include "framework/GameElementManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/SmallManager.h"
#include "puzzle/UIManager.h"
#include "screens/GUIManager.h"
#include "screens/GuideManager.h"

namespace {
GameModeManager* Modes() { return SC::GetC<GameModeManager>(); }

// The win effect floats over the screens for 3 s.
void CreateWinEff(const eng::ParamArray&) {
    auto* elements = SC::GetC<GameElementManager>();
    if (!elements) return;
    elements->CreateObj("WinEff", 3.0f, eng::RunActionParam::From([](const eng::ParamArray& args) {
        eng::NodeRef eff = eng::ParamAt<eng::NodeRef>(args, 0);
        if (!eff) return;
        auto* small = SC::GetC<SmallManager>();
        if (small && small->UIParent) eff->SetParent(small->UIParent.Get(), true);
        // Set after the reparenting, so the scale of 1 holds relative to the final parent.
        eff->SetLocalScale({1, 1, 1});
    }));
}

void ShowGUI(const std::string& name) {
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI(name);
}

void HideGUI(const std::string& name) {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI(name);
}

void StartGuide() {
    if (auto* guide = SC::GetC<GuideManager>()) guide->StartGuide();
}

// The mode manager is looked up when the timer fires, not when it is set, so a manager that has
// gone by then is simply skipped.
void RaiseGameOver(const eng::ParamArray&) {
    if (auto* modes = Modes()) modes->GameOverEvent();
}
}  // namespace

void NormalMode::InitData() {
    if (auto* role = SC::GetC<RoleData>()) {
        // StartTip subtracts this count from the batch: with a batch of 3 and nothing paid, 0
        // gives 3 hinted moves, while a leftover 5 would give -2 and no hint.
        role->SetRoleTempData("MoveStep", 0);
        role->SetRoleTempData("Gold", 0);
        // Lifts the -1 that CantStartTip leaves behind, so hints may start again in the new
        // attempt.
        role->SetRoleTempData("TipStep", 0);
    }
    // Win and Lose both leave this set, and it would otherwise carry over into the new attempt.
    ControlManager::stop = false;
}

void NormalMode::Start() {
    BaseMode::Start();
    // A level started from the developer panel while the last win's screen
    // was still to come: that screen belongs to the attempt that is gone.
    if (auto* timers = SC::GetC<TimerManager>()) {
        // These names must match the ones Win gives its timers, or a pending game over would hit
        // the new attempt.
        timers->RemoveTimer(TimerType::Battle, "WinEff");
        timers->RemoveTimer(TimerType::Battle, "Win");
    }
    InitData();
    if (auto* revoke = SC::GetC<RevokeManager>()) revoke->StartStore();
    HideGUI("StartGUI");
    ShowGUI("GameGUI");
    if (auto* ui = SC::GetC<UIManager>()) ui->StartInit();
    StartGuide();
}

void NormalMode::Restart() {
    BaseMode::Restart();
    auto* modes = Modes();
    if (!modes) return;
    modes->ClearAll();
    modes->StartEvent("NormalMode");
}

void NormalMode::Over() {
    BaseMode::Over();
    if (auto* modes = Modes()) modes->ClearAll();
    HideGUI("GameGUI");
    ShowGUI("GameOverGUI");
}

// MoveFinished raises the step event for forward moves only; an undo takes its 1 off "MoveStep"
// there. A winning move returns before OneTipOver, so it neither counts down the hint batch nor
// marks another move.
void NormalMode::OneStepOver() {
    BaseMode::OneStepOver();
    if (auto* role = SC::GetC<RoleData>()) role->AddRoleTempData("MoveStep", 1);
    auto* levels = SC::GetC<LevelManager>();
    if (levels && levels->CheckWin()) {
        if (auto* modes = Modes()) modes->GameWinEvent();
        return;
    }
    if (auto* moves = SC::GetC<MoveManager>()) moves->OneTipOver();
    // MoveStart stopped the tutorial for this move, so it is started again for the next one.
    StartGuide();
}

void NormalMode::CheckWinLose() {
    BaseMode::CheckWinLose();
    auto* levels = SC::GetC<LevelManager>();
    if (!levels || !levels->CheckWin()) return;
    if (auto* modes = Modes()) modes->GameWinEvent();
}

void NormalMode::Win() {
    BaseMode::Win();
    ControlManager::stop = true;
    if (auto* ui = SC::GetC<UIManager>()) ui->ShowBtn(false);
    if (auto* small = SC::GetC<SmallManager>()) small->EndWrite();
    // The reward of the level just won: "Level" still names it.
    auto* levels = SC::GetC<LevelManager>();
    auto* entities = SC::GetC<EntityManager>();
    if (levels && entities) {
        if (Entity* role = entities->GetMe()) entities->SetCustomProp(role, "Gold", levels->GetNowLevelGold());
    }
    if (auto* role = SC::GetC<RoleData>()) role->AddRoleData("Level", 1);
    if (auto* animations = SC::GetC<AnimationManager>()) animations->StarEff();
    if (auto* timers = SC::GetC<TimerManager>()) {
        // The effect appears at 0.5 s and lives 3 s, until 3.5 s, so it is still showing when the
        // game over is raised at 2.5 s.
        timers->CreateDelayTimeOne(TimerType::Battle, "WinEff", 0.5f, eng::RunActionParam::From(CreateWinEff));
        timers->CreateDelayTimeOne(TimerType::Battle, "Win", 2.5f, eng::RunActionParam::From(RaiseGameOver));
    }
}

// Unlike a win, a loss goes straight back to the start screen, with no delay and with "Level"
// unchanged.
void NormalMode::Lose() {
    BaseMode::Lose();
    ControlManager::stop = true;
    if (auto* modes = Modes()) modes->ClearAll();
    HideGUI("GameGUI");
    ShowGUI("StartGUI");
}
