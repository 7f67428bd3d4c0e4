#pragma once
// Holds the main camera under the scene node "Camera" and places it: the
// holder carries the position, the camera itself the rotation.
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"

namespace eng {
class Camera;
}

class CameraManager : public Singleton<CameraManager> {
public:
    // The holder node "Camera" (made when missing).
    eng::NodeRef mainCameraNode;

    // Finds or makes "Camera" and puts the main camera under it at local
    // position (0, 0, 0). A scene without a main camera gets one.
    void Init() override;

    // World position of the holder node.
    void SetMainPos(eng::Vector3 vec3);
    // World rotation of the main camera, Euler angles in degrees.
    void SetMainRotate(float x, float y, float z = 0);
    void SetMainRotate(eng::Vector3 euler);

    // The main camera, or null.
    static eng::Camera* MainCamera();
};
