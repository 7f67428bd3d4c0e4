#pragma once
// A button that plays a click sound and can vibrate. While the shared button
// lock (SC::Btn_Interactable) is set, a click is swallowed whole: no sound,
// no vibration, no listeners. A submit (keyboard or controller confirm) goes
// straight to the listeners.
//
// Looks (drawn through an eng::PoseLook on the button's node, so the
// button's own transform and colour stay the template's): while the pointer
// holds it, the button shrinks a little and darkens (kPressedScale,
// kPressedShade); while the button lock holds it, it is dimmed (kLockedShade)
// and does not look pressed. Each look eases in over a few frames.
//
// Template fields (besides Button's): "Sound", "SoundName", "Vibration".
#include <string>

#include "engine/ui/Button.h"

class MyButton : public eng::Button {
public:
    bool Sound = true;
    std::string SoundName = "SE_Click";
    bool Vibration = false;

    static constexpr float kPressedScale = 0.93f;
    static constexpr float kPressedShade = 0.82f;
    static constexpr float kLockedShade = 0.7f;
    static constexpr float kLockedAlpha = 0.85f;
    static constexpr float kPressSeconds = 0.06f;
    static constexpr float kLockSeconds = 0.15f;

    enum class LookState { Normal, Pressed, Locked };
    LookState Look() const { return look_; }

    void OnPointerDown(eng::Vector2 screenPoint) override;
    void OnPointerUp(eng::Vector2 screenPoint) override;
    void OnPointerClick(eng::Vector2 screenPoint) override;
    void Update(float dt) override;
    void OnDisable() override;

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;

private:
    // Eases to the look the lock and the pointer ask for now.
    void FollowState();
    LookState look_ = LookState::Normal;
};
