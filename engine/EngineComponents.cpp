/*
 * Gathers the link calls of the UI, audio, box collider, camera and animator components behind one
 * function, so a program needs a single call.
 */
#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"

void EngLinkComponent_BoxCollider();
void EngLinkComponent_Camera();
void EngLinkComponent_Animator();

namespace eng {

void LinkEngineComponents() {
    UI::LinkComponents();
    Audio::LinkComponents();
    ::EngLinkComponent_BoxCollider();
    ::EngLinkComponent_Camera();
    ::EngLinkComponent_Animator();
}

}  // namespace eng
