#include "screens/VandrelGameSettingGUI.h"

#include "ads/AdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/PoseLook.h"
#include "engine/ui/Text.h"
#include "engine/io/Share.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "screens/MessageManager.h"
#include "screens/ScreenNodes.h"
#include "screens/SoundManager.h"
#include "screens/LanguageChoice.h"
#include "screens/LanguageManager.h"
#include "screens/ToggleSlide.h"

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
    LanguagePick = screens::FindNode(root, "Setting/LanguageBtn/Choice/Pick");
    screens::OnClick(root, "Setting/LanguageBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::LanguageBtnClick));
    screens::OnClick(root, "Btn/ShareBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::ShareBtnClick));
    screens::OnClick(root, "Btn/CommentBtn", eng::RunAction::Bind(this, &VandrelGameSettingGUI::CommentBtnClick));
    ChangeState();
    ShowLanguage(false);
}

void VandrelGameSettingGUI::OnEnable() {
    if (eng::Node* own = node()) own->SetAsLastSibling();
}

bool VandrelGameSettingGUI::Flip(const char* key) {
    auto* role = SC::GetC<RoleData>();
    if (!role) return false;
    bool now = !screens::Flag(screens::Stored(key));
    role->SetRoleData(key, now);
    return now;
}

void VandrelGameSettingGUI::ShowFlag(const eng::NodeRef& off, const eng::NodeRef& on, bool isOff, bool slide) {
    screens::SetShown(off, isOff);
    screens::SetShown(on, !isOff);
    if (slide) screens::SlideKnob(isOff ? off : on, isOff ? on : off);
}

void VandrelGameSettingGUI::ChangeState() {
    auto flag = [](const char* key) { return screens::Flag(screens::Stored(key)); };
    ShowFlag(SoundOff, SoundOn, flag("SoundOff"));
    ShowFlag(VibrationOff, VibrationOn, flag("VibrationOff"));
    ShowFlag(MusicOff, MusicOn, flag("MusicOff"));
}

void VandrelGameSettingGUI::SoundBtnClick() {
    bool off = Flip("SoundOff");
    if (off)
        if (auto* sound = SC::GetC<SoundManager>()) sound->StopAllSound(false);
    ShowFlag(SoundOff, SoundOn, off, true);
}

void VandrelGameSettingGUI::MusicBtnClick() {
    bool off = Flip("MusicOff");
    if (auto* sound = SC::GetC<SoundManager>()) {
        if (off) sound->StopBGM();
        else sound->PlayBGM();
    }
    ShowFlag(MusicOff, MusicOn, off, true);
}

void VandrelGameSettingGUI::VibrationBtnClick() { ShowFlag(VibrationOff, VibrationOn, Flip("VibrationOff"), true); }

void VandrelGameSettingGUI::LanguageBtnClick() {
    auto* languages = SC::GetC<LanguageManager>();
    if (!languages) return;
    screens::ChooseLanguage(languages->Language == Language::Chinese ? Language::English : Language::Chinese);
    ShowLanguage(true);
}

void VandrelGameSettingGUI::ShowLanguage(bool slide) {
    eng::Node* pick = LanguagePick.Get();
    auto* languages = SC::GetC<LanguageManager>();
    if (!pick || !languages) return;
    eng::Node* choice = pick->Parent();
    const bool chinese = languages->Language == Language::Chinese;
    eng::Node* chosen = choice ? choice->FindChild(chinese ? "Chinese" : "English") : nullptr;
    eng::Node* other = choice ? choice->FindChild(chinese ? "English" : "Chinese") : nullptr;
    if (!chosen) return;
    const eng::Vector3 was = pick->LocalPosition();
    eng::Vector3 at = chosen->LocalPosition();
    at.z = was.z;
    pick->SetLocalPosition(at);
    if (slide) {
        eng::AnimatedPose start;
        start.offset = was - at;
        if (auto* look = eng::PoseLook::On(pick))
            look->Play(start, eng::AnimatedPose(), screens::kKnobSlideSeconds, eng::Ease::OutCubic);
    }
    auto tint = [](eng::Node* label, eng::Color color) {
        if (auto* text = label ? label->GetComponent<eng::Text>() : nullptr) text->color = color;
    };
    tint(chosen, eng::Color(1, 1, 1, 1));
    tint(other, eng::Color(0.239f, 0.290f, 0.420f, 1));  // the panel's ink
}

void VandrelGameSettingGUI::BackBtnClick() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("GameSettingGUI");
}

// The share button hands the game's title to the platform's share sheet
// (eng::Share: the browser shares it with the page's address; a desktop has
// none and says so in the log). A desktop has no store page either: Rate
// stays, opens nothing and says so.
void VandrelGameSettingGUI::ShareBtnClick() {
    if (auto* ads = SC::GetC<AdManager>()) ads->ShareFunction();
    auto* messages = SC::GetC<MessageManager>();
    eng::Share::Open(messages ? messages->GetMessageWithDefault("GameTitle", "Vandrel") : "Vandrel");
}

void VandrelGameSettingGUI::CommentBtnClick() {
    if (auto* ads = SC::GetC<AdManager>()) ads->JumpToStore();
    eng::Log::Info("Rate: this platform has no store page");
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData("IsAlreadyJumpToStore", true);
}
