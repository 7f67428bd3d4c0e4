#pragma once
// On the camera: widens the vertical field of view for screens taller than
// the design, so the board keeps its width:
//   field of view = (screen height / screen width) × devFieldOfView / (devHeight / devWidth),
// with the engine's current screen size in pixels.
#include "engine/scene/Component.h"

namespace eng {
class Camera;
}

class AdaptionCamera : public eng::Component {
public:
    static constexpr float devHeight = 1280.0f;
    static constexpr float devWidth = 720.0f;
    // The field of view the camera was designed with.
    float devFieldOfView = 0.0f;

    void Awake() override;
    void OnEnable() override;
    // Sets the field of view for the current screen size (the first enable
    // does; the screen manager calls it again when the window is resized).
    void Apply();

private:
    // The camera on this node, else the scene's main camera.
    eng::Camera* Target() const;
    bool applied_ = false;
};
