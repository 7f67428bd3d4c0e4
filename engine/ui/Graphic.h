#pragma once
// The base of every widget that draws: a colour and whether it takes
// touches. A graphic's area is its node's RectTransform; a graphic on a node
// without one draws nothing and takes no touch.
//
// raycastTarget false lets touches pass through to whatever lies below
// (decorations, labels over buttons that should not swallow presses).
//
// Template fields: "color", "raycastTarget".
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Taking touches now: live, a raycast target, with a rectangle.
    bool TakesTouches() const;

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

}  // namespace eng
