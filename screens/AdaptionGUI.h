#pragma once
// A marker script that screen templates carry; it does nothing.
#include "engine/scene/Component.h"

class AdaptionGUI : public eng::Component {};
