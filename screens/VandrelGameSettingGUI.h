#pragma once
// The settings screen: sound effects, music and vibration switched on and
// off (each an "Off"/"On" pair of nodes on its toggle), share, rate and back.
// The switches are stored player values, so they outlive the program.
#include "engine/scene/Node.h"
#include "screens/BaseGUI.h"

class VandrelGameSettingGUI : public BaseGUI {
public:
    eng::NodeRef SoundOff, SoundOn;
    eng::NodeRef MusicOff, MusicOn;
    eng::NodeRef VibrationOff, VibrationOn;

    void Awake() override;
    // Opens over whatever screens are shown: the screen manager keeps a
    // screen where it was made, and this one may have been made over the
    // start screen, before the game screen it is later opened from.
    void OnEnable() override;

    // Shows each toggle's "Off" or "On" node from its stored flag.
    void ChangeState();
    void SoundBtnClick();
    void MusicBtnClick();
    void VibrationBtnClick();
    void BackBtnClick();
    void ShareBtnClick();
    void CommentBtnClick();

private:
    // Flips the stored flag `key` (false when absent), saved and announced;
    // hands back the new value.
    static bool Flip(const char* key);
    static void ShowFlag(const eng::NodeRef& off, const eng::NodeRef& on, bool isOff);
};
