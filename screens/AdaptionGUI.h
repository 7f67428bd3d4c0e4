#pragma once
// A marker script that screen templates carry; it does nothing.
#include "engine/Component.h"

class AdaptionGUI : public eng::Component {};
