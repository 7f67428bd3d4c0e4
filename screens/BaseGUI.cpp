/*
 * Destroys the canvas component on the screen's own node; without one nothing happens.
 */
#include "screens/BaseGUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

void BaseGUI::Awake() { RemoveCanvas(); }

void BaseGUI::RemoveCanvas() {
    eng::Node* own = node();
    if (!own) return;
    if (auto* canvas = own->GetComponent<eng::Canvas>()) canvas->Destroy();
}
