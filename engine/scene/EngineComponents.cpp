/*
 * Calls link functions for the engine's script groups, so that the linker keeps the code whose
 * statics register them.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"

// Declared at global scope, where ENG_REGISTER_COMPONENT defines such functions.
void EngLinkComponent_BoxCollider();
void EngLinkComponent_Camera();
void EngLinkComponent_Animator();

namespace eng {

void LinkEngineComponents() {
    UI::LinkComponents();
    Audio::LinkComponents();
    Renderer::LinkComponents();  // mesh, sprite and particle scripts named by templates
    ::EngLinkComponent_BoxCollider();
    ::EngLinkComponent_Camera();
    ::EngLinkComponent_Animator();
}

}  // namespace eng
