/*
 * Adds click feedback to the engine's button and carries its settings to and from the template. A
 * click passes the lock and interactable checks first, then gives sound and vibration, and reaches
 * the listeners last through Press.
 */
#include "screens/MyButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "framework/CHelper.h"
#include "framework/SC.h"
#include "screens/SoundManager.h"

void MyButton::OnPointerClick(eng::Vector2) {
    // Despite its name, Btn_Interactable blocks the click when it is true.
    if (SC::Btn_Interactable || !IsInteractable()) return;
    if (Sound)
        if (auto* sounds = SC::GetC<SoundManager>()) sounds->PlaySoundByName(SoundName, false);
    if (Vibration) CHelper::Vibration();
    Press();
}

void MyButton::Deserialize(const eng::Json& fields) {
    eng::Button::Deserialize(fields);
    eng::fields::Read(fields, "Sound", &Sound);
    eng::fields::Read(fields, "SoundName", &SoundName);
    eng::fields::Read(fields, "Vibration", &Vibration);
}

eng::Json MyButton::Serialize() const {
    eng::Json o = eng::Button::Serialize();
    // The base may return no object, and the Set calls below need one.
    if (!o) o = eng::JsonValue::Object();
    o->Set("Sound", eng::JsonValue::Bool(Sound));
    o->Set("SoundName", eng::JsonValue::String(SoundName));
    o->Set("Vibration", eng::JsonValue::Bool(Vibration));
    return o;
}

ENG_REGISTER_COMPONENT(MyButton)
