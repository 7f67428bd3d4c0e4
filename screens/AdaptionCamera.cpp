/*
 * Scales the camera's field of view from the value saved in Awake, so applying it again after a
 * resize does not compound.
 */
#include "screens/AdaptionCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/Screen.h"

eng::Camera* AdaptionCamera::Target() const {
    if (auto* own = GetComponent<eng::Camera>()) return own;
    return eng::Camera::Main();
}

void AdaptionCamera::Awake() {
    if (auto* camera = Target()) devFieldOfView = camera->fieldOfView;
}

void AdaptionCamera::OnEnable() {
    if (applied_) return;
    applied_ = true;
    Apply();
}

void AdaptionCamera::Apply() {
    auto* camera = Target();
    if (!camera || eng::Screen::width <= 0 || eng::Screen::height <= 0) return;
    float ratio = static_cast<float>(eng::Screen::height) / static_cast<float>(eng::Screen::width);
    // A 1080 × 2400 screen gives 2.222 / 1.778 = 1.25, so a designed 60 becomes 75.
    camera->fieldOfView = ratio * devFieldOfView / (devHeight / devWidth);
}

ENG_REGISTER_COMPONENT(AdaptionCamera)
