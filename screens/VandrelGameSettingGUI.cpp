/*
 * Switches sound, music and vibration through stored flags that name the off state, so true means
 * silent. A toggle click lets Flip save the inverted flag and passes the result to ShowFlag, which
 * shows one node of the "Off"/"On" pair. ChangeState paints all three pairs from the stored flags
 * when the screen is made. Sound and music clicks also tell SoundManager, so the change is heard
 * at once.
 */
#include "screens/VandrelGameSettingGUI.h"

#include "ads/AdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "screens/ScreenNodes.h"
#include "screens/SoundManager.h"

ENG_REGISTER_COMPONENT(VandrelGameSettingGUI)

void VandrelGameSettingGUI::Awake() {
    BaseGUI::Awake();
    eng::Node* root = node();
    screens::OnClick(root, "Btn/BackBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::BackBtnClick));
    SoundOff = screens::FindNode(root, "Setting/SoundBtn/Off");
    SoundOn = screens::FindNode(root, "Setting/SoundBtn/On");
    MusicOff = screens::FindNode(root, "Setting/MusicBtn/Off");
    MusicOn = screens::FindNode(root, "Setting/MusicBtn/On");
    VibrationOff = screens::FindNode(root, "Setting/VibrationBtn/Off");
    VibrationOn = screens::FindNode(root, "Setting/VibrationBtn/On");
    screens::OnClick(root, "Setting/SoundBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::SoundBtnClick));
    screens::OnClick(root, "Setting/MusicBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::MusicBtnClick));
    screens::OnClick(root, "Setting/VibrationBtn",
                     eng::RunAction::Bind(this, &VandrelGameSettingGUI::VibrationBtnClick));
    screens::OnClick(root, "Btn/ShareBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::ShareBtnClick));
    screens::OnClick(root, "Btn/CommentBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::CommentBtnClick));
    // Needs the node references found above.
    ChangeState();
}

void VandrelGameSettingGUI::OnEnable() {
    if (eng::Node* own = node()) own->SetAsLastSibling();
}

// A flag never stored reads as false, so the first press stores true and switches the feature off.
// Without role data nothing is saved and the result is false, which the callers paint as "On".
bool VandrelGameSettingGUI::Flip(const char* key) {
    auto* role = SC::GetC<RoleData>();
    if (!role) return false;
    bool now = !screens::Flag(screens::Stored(key));
    role->SetRoleData(key, now);
    return now;
}

void VandrelGameSettingGUI::ShowFlag(const eng::NodeRef& off, const eng::NodeRef& on, bool isOff) {
    screens::SetShown(off, isOff);
    screens::SetShown(on, !isOff);
}

void VandrelGameSettingGUI::ChangeState() {
    auto flag = [](const char* key) { return screens::Flag(screens::Stored(key)); };
    ShowFlag(SoundOff, SoundOn, flag("SoundOff"));
    ShowFlag(VibrationOff, VibrationOn, flag("VibrationOff"));
    ShowFlag(MusicOff, MusicOn, flag("MusicOff"));
}

void VandrelGameSettingGUI::SoundBtnClick() {
    bool off = Flip("SoundOff");
    // Only switching off needs the manager, to cut effects already playing; switching on starts
    // none.
    if (off)
        if (auto* sound = SC::GetC<SoundManager>()) sound->StopAllSound(false);
    ShowFlag(SoundOff, SoundOn, off);
}

// Unlike effects, music has to be started again when switched on. Flip has already saved the new
// flag by the time the manager is called.
void VandrelGameSettingGUI::MusicBtnClick() {
    bool off = Flip("MusicOff");
    if (auto* sound = SC::GetC<SoundManager>()) {
        if (off) sound->StopBGM();
        else sound->PlayBGM();
    }
    ShowFlag(MusicOff, MusicOn, off);
}

void VandrelGameSettingGUI::VibrationBtnClick() { ShowFlag(VibrationOff, VibrationOn, Flip("VibrationOff")); }

void VandrelGameSettingGUI::BackBtnClick() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("GameSettingGUI");
}

// A desktop has no share sheet and no store page: the buttons stay, open
// nothing, and say so in the log; a platform that has them fills them in
// through the ad service.
void VandrelGameSettingGUI::ShareBtnClick() {
    if (auto* ads = SC::GetC<AdManager>()) ads->ShareFunction();
    eng::Log::Info("Share: this platform has no share sheet");
}

void VandrelGameSettingGUI::CommentBtnClick() {
    if (auto* ads = SC::GetC<AdManager>()) ads->JumpToStore();
    eng::Log::Info("Rate: this platform has no store page");
    // Stored on every press, whether or not an ad service was there to take the jump.
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData("IsAlreadyJumpToStore", true);
}
