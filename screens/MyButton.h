#pragma once
// A button that plays a click sound and can vibrate. While the shared button
// lock (SC::Btn_Interactable) is set, a click is swallowed whole: no sound,
// no vibration, no listeners. A submit (keyboard or controller confirm) goes
// straight to the listeners.
//
// Template fields (besides Button's): "Sound", "SoundName", "Vibration".
#include <string>

#include "engine/ui/Button.h"

class MyButton : public eng::Button {
public:
    bool Sound = true;
    std::string SoundName = "SE_Click";
    bool Vibration = false;

    void OnPointerClick(eng::Vector2 screenPoint) override;

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;
};
