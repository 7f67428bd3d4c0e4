#pragma once
// The base of every screen script. A screen's template carries a canvas of
// its own so that it can be edited alone; in the game the screen draws as
// part of the main "Canvas", so the script removes that canvas when its node
// is created. A screen script that overrides Awake calls BaseGUI::Awake().
#include "engine/scene/Component.h"

class BaseGUI : public eng::Component {
public:
    void Awake() override;
    // Destroys the canvas on the script's own node.
    void RemoveCanvas();
};
