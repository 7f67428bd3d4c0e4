/*
 * Passes five game scripts to the link macro, between the engine's own link call and the one for
 * the screens.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "screens/ScreenComponents.h"

void LinkGameComponents() {
    eng::LinkEngineComponents();
    ENG_LINK_COMPONENT(GameManager);
    ENG_LINK_COMPONENT(TimerComponent);
    ENG_LINK_COMPONENT(ControlManager);
    ENG_LINK_COMPONENT(BoardFloor);
    ENG_LINK_COMPONENT(ADComponent);
    LinkScreenComponents();
}
