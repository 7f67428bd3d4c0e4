#pragma once
// The in-level overlay above the board: level number, moves, gold, one star
// slot per person (filled for each person at home), the settings, restart,
// undo and quit buttons, and the hint button with its buy-hint panel.
//
// The star row and the button group are class-wide, so the level flow can
// drive them before the screen exists (they do nothing then: the screen
// draws the row itself when it is made).
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "screens/BaseGUI.h"

class Entity;
namespace eng {
class Animator;
class Text;
}  // namespace eng

class VandrelGameGUI : public BaseGUI {
public:
    eng::Text* Level = nullptr;
    eng::Text* MoveStep = nullptr;
    eng::Text* GoldText = nullptr;
    eng::Text* TipGoldText = nullptr;
    eng::NodeRef TipBtn;
    eng::Animator* TipAnitor = nullptr;
    eng::NodeRef ChooseTipPanel;
    // Clock time of the last announcement of the hint state "TipStep".
    float LastMoveTime = 0.0f;
    // Idle seconds before the hint button asks for attention.
    float tipAnitorTime = 5.0f;

    // The button group "Btn", the filled stars and the star slots, in slot order.
    static inline eng::NodeRef BtnParent;
    static inline std::vector<eng::NodeRef> StarList;
    static inline std::vector<eng::NodeRef> StarBGList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Buttons.
    void SettingGame();
    void RestartGame();
    void RevokeGame();
    void QuitGame();
    void TipBtnClick();
    void CloseTip();
    void GoldTipBtnClick();
    // Rewarded-ad actions, bound to the ad buttons in the template.
    void TipADReward();
    void SkipADReward();
    // The hint price: the mode's "TipNeedGole", 100 by default.
    std::int32_t GetNeedGold();

    // Watchers of the role entity.
    void ChangeLevel(Entity* entity);
    void ChangeMoveStep(Entity* entity);
    void ChangeTipStep(Entity* entity);
    void GoldChange(Entity* entity);
    void StarChange(Entity* entity);

    // Called by the level flow.
    static void StartInit();
    static void ShowBtn(bool show);
    static void RefeshStar();
    static void RefeshStarBG();
    static void SubStar(std::int32_t starIndex);
    static void AddStar(std::int32_t starIndex);

private:
    // One run of the "TipAnitor" timer.
    void OnTipAnitor(const eng::ParamArray& param);
    void SetTipFlag(bool on);
};
