/*
 * Sets up a holder node with the main camera below it and then places the two separately.
 * SetMainPos moves the holder, which carries the camera along, and needs Init to have run;
 * SetMainRotate looks the main camera up on each call and turns its own node. With nothing to act
 * on, both log a warning and change nothing.
 */
#include "framework/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

void CameraManager::Init() {
    eng::Node* holder = eng::Scene::Find("Camera");
    if (!holder) holder = eng::Node::Create("Camera");
    mainCameraNode = holder;

    eng::Camera* camera = MainCamera();
    if (!camera) {
        // The board cannot be seen without one.
        eng::Node* node = eng::Node::Create("Main Camera", holder);
        camera = node->AddComponent<eng::Camera>();
        camera->main = true;
    }
    eng::Node* cameraNode = camera->node();
    // A camera on the holder itself (or above it) stays where it is.
    if (cameraNode && !holder->IsChildOf(cameraNode)) {
        // Hanging the holder's own ancestor under it would make a loop in the node tree, hence the
        // test above.
        cameraNode->SetParent(holder);
        // With no offset from the holder, the position given to SetMainPos is also the camera's
        // own.
        cameraNode->SetLocalPosition(eng::Vector3::zero());
    }
}

eng::Camera* CameraManager::MainCamera() { return eng::Camera::Main(); }

void CameraManager::SetMainPos(eng::Vector3 vec3) {
    if (!mainCameraNode) {
        eng::Log::Warning("CameraManager: no Camera node to place");
        return;
    }
    mainCameraNode->SetPosition(vec3);
}

void CameraManager::SetMainRotate(float x, float y, float z) { SetMainRotate(eng::Vector3(x, y, z)); }

void CameraManager::SetMainRotate(eng::Vector3 euler) {
    eng::Camera* camera = MainCamera();
    if (!camera || !camera->node()) {
        eng::Log::Warning("CameraManager: no main camera to turn");
        return;
    }
    camera->node()->SetEulerAngles(euler);
}
