/*
 * Makes the empty marker component known to the engine's component registry.
 */
#include "screens/AdaptionGUI.h"

#include "engine/scene/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(AdaptionGUI)
