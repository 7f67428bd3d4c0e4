/*
 * Converts between world, viewport and screen points for a perspective camera, and keeps the list
 * from which the main camera is picked. Construction and destruction maintain that list in the
 * engine context, next to the pointer SetMain stores. The conversions share one camera space: Eye
 * and Orientation take it from the node, and the field of view and aspect scale it. The screen
 * versions wrap the viewport ones or ViewDirection with a scaling by the pixel size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/render/Screen.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

// In the order of Camera::ClearFlags, because Serialize indexes it with the enum's value.
constexpr const char* kClearNames[] = {"SolidColor", "Depth", "Nothing"};
// Must equal the initial backgroundColor in Camera.h: Serialize leaves out a colour equal to this
// one, so a loaded camera then keeps the header's value.
constexpr Color kDefaultBackground{0.19f, 0.3f, 0.47f, 1.0f};

struct CameraState {
    std::vector<Camera*> cameras;
    Camera* main = nullptr;  // the one SetMain chose, if any
};

std::vector<Camera*>& Registry() { return internal::Slot<CameraState>().cameras; }

Camera*& Explicit() { return internal::Slot<CameraState>().main; }

bool Live(const Camera* c) { return c && !c->IsDestroyed() && c->node() && c->IsActiveAndEnabled(); }

}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& all = Registry();
    // std::remove keeps the order of the remaining cameras, which Main relies on to find the
    // earliest one.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Otherwise Main would pass a dangling pointer to Live.
    if (Explicit() == this) Explicit() = nullptr;
}

Camera* Camera::Main() {
    // A chosen camera that is not live is passed over but not forgotten: it takes over again once
    // it is live.
    if (Live(Explicit())) return Explicit();
    for (Camera* c : Registry())
        if (c->main && Live(c)) return c;
    return nullptr;
}

void Camera::SetMain(Camera* camera) { Explicit() = camera; }

const std::vector<Camera*>& Camera::All() { return Registry(); }

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
// At least 1, as is the height, so Aspect and the screen conversions never divide by zero.
int Camera::PixelWidth() const { return std::max(1, Screen::width); }
int Camera::PixelHeight() const { return std::max(1, Screen::height); }

Vector3 Camera::Eye() const { return node() ? node()->Position() : Vector3(); }
Quaternion Camera::Orientation() const { return node() ? node()->Rotation() : Quaternion::identity(); }

Vector3 Camera::ViewDirection(float vx, float vy) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // With z fixed at 1, multiplying the result by a depth gives the camera-space point at that
    // depth. The viewport centre (0.5, 0.5) gives (0, 0, 1).
    return {(2.0f * vx - 1.0f) * tanHalf * Aspect(), (2.0f * vy - 1.0f) * tanHalf, 1.0f};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = Quaternion::Inverse(Orientation()) * (world - Eye());
    // On the camera's own plane the division below would blow up, so the centre stands in for x
    // and y.
    if (std::fabs(v.z) < 1e-7f) return {0.5f, 0.5f, v.z};
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The inverse of ViewDirection times depth. With a 90 degree field of view (tanHalf 1) and
    // aspect 2, camera-space (4, 2, 4) gives (0.75, 0.75, 4). Points behind the camera come out
    // mirrored with a negative z, so callers must check z.
    return {0.5f + 0.5f * v.x / (v.z * tanHalf * Aspect()), 0.5f + 0.5f * v.y / (v.z * tanHalf), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return Eye() + Orientation() * (ViewDirection(viewport.x, viewport.y) * viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 dir = ViewDirection(screen.x / static_cast<float>(PixelWidth()),
                                      screen.y / static_cast<float>(PixelHeight()));
    const Quaternion rot = Orientation();
    // Since dir.z is 1, dir * nearClipPlane lies exactly on the near plane.
    return Ray(Eye() + rot * (dir * nearClipPlane), rot * dir);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Unit scale instead of the node's own keeps view depths in world units.
    return Matrix4x4::TRS(Eye(), Orientation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::Deserialize(const Json& fields) {
    if (!fields) return;
    fields::Read(fields, "fieldOfView", &fieldOfView);
    fields::Read(fields, "near", &nearClipPlane);
    fields::Read(fields, "far", &farClipPlane);
    if (auto v = fields->Get("main"); v && v->IsBool()) main = v->AsBool();
    fields::Read(fields, "depth", &depth);
    fields::ReadEnum(fields, "clearFlags", kClearNames, &clearFlags);
    fields::Read(fields, "backgroundColor", &backgroundColor);
    if (auto v = fields->Get("cullingMask")) {
        if (v->IsNumber()) {
            // Going through a signed 64-bit integer lets -1 mean every layer: its low 32 bits are
            // all set.
            cullingMask = std::uint32_t(std::int64_t(v->AsNumber()) & 0xffffffff);
        } else if (v->IsArray()) {
            // A list replaces the mask: [0, 3] gives 1 + 8 = 9, and an empty list gives 0. Entries
            // outside 0..31 are skipped, which keeps the shift below within the mask's 32 bits.
            cullingMask = 0;
            for (const Json& l : v->Items())
                if (l && l->IsNumber() && l->AsNumber() >= 0 && l->AsNumber() < 32)
                    cullingMask |= 1u << unsigned(l->AsNumber());
        }
    }
    fields::ReadFloats(fields->Get("rect"), rect, 4, 4);
}

Json Camera::Serialize() const {
    Json out = JsonValue::Object();
    out->Set("fieldOfView", fields::Number(fieldOfView));
    out->Set("near", fields::Number(nearClipPlane));
    out->Set("far", fields::Number(farClipPlane));
    out->Set("main", JsonValue::Bool(main));
    // The drawing settings only when they differ from the defaults.
    if (depth != 0) out->Set("depth", JsonValue::Int(depth));
    if (clearFlags != ClearFlags::SolidColor)
        out->Set("clearFlags", JsonValue::String(kClearNames[int(clearFlags)]));
    if (!(backgroundColor == kDefaultBackground)) out->Set("backgroundColor", fields::Of(backgroundColor));
    if (cullingMask != 0xffffffffu) out->Set("cullingMask", JsonValue::Int(std::int64_t(cullingMask)));
    if (!(rect[0] == 0 && rect[1] == 0 && rect[2] == 1 && rect[3] == 1))
        out->Set("rect", fields::Floats({rect[0], rect[1], rect[2], rect[3]}));
    return out;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Camera, Camera)
