#pragma once
// Cameras.
//
// A Camera is a node script: it looks from its node's world position along
// the node's forward axis (+z), with the node's up (+y) as the top of the
// picture. Its node's scale is ignored. Projection is perspective with a
// vertical field of view in degrees; the horizontal extent follows from the
// screen's aspect (Screen::width / Screen::height).
//
// Screen points are in pixels from the bottom left corner of the screen.
// The z of a screen point is its depth: the distance in front of the camera
// measured along the camera's forward axis (not along the line of sight),
// so WorldToScreenPoint and ScreenToWorldPoint are exact inverses of each
// other for any point in front of the camera.
//
// The main camera: Camera::Main() is the camera set with SetMain while it
// is live (node active in hierarchy, script enabled, not destroyed);
// otherwise the first live camera, in creation order, whose `main` field is
// set (template field "main": true). Null when there is none. Effect
// cameras simply leave "main" unset.
//
// Template fields: "fieldOfView" (degrees, default 60), "near" (0.3),
// "far" (1000), "main" (false), "depth" (0: the drawing order among
// cameras, lower first), "clearFlags" ("SolidColor", "Depth", "Nothing"),
// "backgroundColor" (the clear colour), "cullingMask" (a number, bit l for
// layer l, or a list of layer numbers; default every layer), "rect"
// ([x, y, w, h], the viewport, 0..1 of the screen).
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Physics.h"

namespace eng {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool main = false;
    enum class ClearFlags { SolidColor, Depth, Nothing };
    int depth = 0;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;
    float rect[4] = {0, 0, 1, 1};  // viewport x, y, w, h (0..1)

    // The main camera (see above) or null.
    static Camera* Main();
    // Designates a camera explicitly; null returns to the "main" field rule.
    static void SetMain(Camera* camera);
    // Every camera script in existence, in creation order (tests, renderers).
    static const std::vector<Camera*>& All();

    // Screen::width / Screen::height.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // A world point as a screen point (pixels, depth in z). A point on the
    // camera's own plane (depth 0) keeps depth 0 and x, y of the screen
    // centre.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A screen point (pixels, depth in z) as a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A world point in viewport coordinates: (0, 0) bottom left, (1, 1) top
    // right, depth in z.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the near plane through the screen point (x, y; z is
    // ignored), direction of unit length. Ray casts measure their distance
    // from that origin.
    Ray ScreenPointToRay(Vector3 screen) const;

    // The camera's view (world to camera space) and projection matrices.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    // Camera-space direction (x, y, 1) through a viewport point.
    Vector3 ViewDirection(float vx, float vy) const;
    Vector3 Eye() const;
    Quaternion Orientation() const;
};

}  // namespace eng
