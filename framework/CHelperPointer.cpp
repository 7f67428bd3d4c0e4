// CHelper: the pointer and world positions through the main camera.
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "framework/CHelper.h"

// Only the z of screenPos is used, as the depth handed to the camera; x and y come from the
// pointer instead.
eng::Vector3 CHelper::MouseToWorld(eng::Vector3 screenPos) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return eng::Vector3::zero();
    eng::Vector2 pointer = eng::Input::PointerPosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPos.z});
}

eng::Vector3 CHelper::GetScreenPos(eng::Vector3 worldPos) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return eng::Vector3::zero();
    return camera->WorldToScreenPoint(worldPos);
}

// The projected z of pos carries over as that depth, so the pointer is placed as far from the
// camera as pos is.
eng::Vector3 CHelper::GetMouseWorldPos(eng::Vector3 pos) { return MouseToWorld(GetScreenPos(pos)); }

// Here z is a world coordinate: depth is taken from the world point (0, 0, z).
eng::Vector3 CHelper::GetMouseWorldPos(float z) { return GetMouseWorldPos(eng::Vector3(0.0f, 0.0f, z)); }

eng::Vector3 CHelper::GetMouseWorldPos(eng::Node* item) {
    if (!item) return eng::Vector3::zero();
    return GetMouseWorldPos(item->Position());
}
