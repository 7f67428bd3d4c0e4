#pragma once
// A button. A click is a press and a release of the pointer over the same
// button (a press on it that is released elsewhere is no click); on a click
// an interactable button runs its onClick listeners. Submit() runs them
// without the pointer (keyboard, tests), also only when interactable.
//
// Derived buttons that want to add to a click (a sound, a lock) override
// OnPointerClick and call Press() to run the listeners.
//
// Template field "onClick": a list of bound actions (engine/scene/Actions.h), run
// after the listeners on every click, e.g.
//   "onClick": [{"target": "/Canvas/GUIParent/Game", "type": "GameGUI", "method": "OnHint"}]
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    std::vector<BoundAction> onClickActions;

    void OnPointerClick(Vector2 screenPoint) override;
    // A click without the pointer.
    virtual void Submit();
    // Runs the onClick listeners.
    void Press();

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

}  // namespace eng
