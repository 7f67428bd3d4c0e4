#include "screens/MyButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/render/PoseLook.h"
#include "framework/CHelper.h"
#include "framework/SC.h"
#include "screens/SoundManager.h"

void MyButton::OnPointerClick(eng::Vector2) {
    if (SC::Btn_Interactable || !IsInteractable()) return;
    if (Sound)
        if (auto* sounds = SC::GetC<SoundManager>()) sounds->PlaySoundByName(SoundName, false);
    if (Vibration) CHelper::Vibration();
    Press();
}

void MyButton::OnPointerDown(eng::Vector2 screenPoint) {
    eng::Button::OnPointerDown(screenPoint);
    FollowState();
}

void MyButton::OnPointerUp(eng::Vector2 screenPoint) {
    eng::Button::OnPointerUp(screenPoint);
    FollowState();
}

void MyButton::Update(float) { FollowState(); }

void MyButton::OnDisable() {
    eng::Button::OnDisable();
    // Shown again, a button starts from its plain look.
    if (look_ == LookState::Normal) return;
    look_ = LookState::Normal;
    if (auto* pose = node() ? node()->GetComponent<eng::PoseLook>() : nullptr) pose->Set(eng::AnimatedPose());
}

void MyButton::FollowState() {
    const LookState want = SC::Btn_Interactable ? LookState::Locked
                           : IsPressed()        ? LookState::Pressed
                                                : LookState::Normal;
    if (want == look_) return;
    look_ = want;
    eng::PoseLook* pose = eng::PoseLook::On(node());
    if (!pose) return;
    eng::AnimatedPose target;
    float seconds = kPressSeconds;
    if (want == LookState::Pressed) {
        target.scale = {kPressedScale, kPressedScale, 1.0f};
        target.color = eng::Color(kPressedShade, kPressedShade, kPressedShade, 1.0f);
    } else if (want == LookState::Locked) {
        target.color = eng::Color(kLockedShade, kLockedShade, kLockedShade, kLockedAlpha);
        seconds = kLockSeconds;
    }
    pose->MoveTo(target, seconds);
}

void MyButton::Deserialize(const eng::Json& fields) {
    eng::Button::Deserialize(fields);
    eng::fields::Read(fields, "Sound", &Sound);
    eng::fields::Read(fields, "SoundName", &SoundName);
    eng::fields::Read(fields, "Vibration", &Vibration);
}

eng::Json MyButton::Serialize() const {
    eng::Json o = eng::Button::Serialize();
    if (!o) o = eng::JsonValue::Object();
    o->Set("Sound", eng::JsonValue::Bool(Sound));
    o->Set("SoundName", eng::JsonValue::String(SoundName));
    o->Set("Vibration", eng::JsonValue::Bool(Vibration));
    return o;
}

ENG_REGISTER_COMPONENT(MyButton)
