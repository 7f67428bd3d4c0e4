#include "screens/AdaptionGUI.h"

#include "engine/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(AdaptionGUI)
