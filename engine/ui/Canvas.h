#pragma once
// The canvas: the root of a user-interface tree drawn over the screen.
//
// A canvas with no canvas above it is a root canvas. Its node's own space is
// canvas space: the origin is the centre of the screen, x right, y up, one
// unit is one canvas unit, and a screen pixel p maps to
//   canvas point = (p − screen size / 2) / scale factor.
// The node's own position, rotation and scale do not move the screen: the
// canvas is the screen. Its size in canvas units is screen size / scale
// factor. Everything below it is laid out in canvas units (RectTransform.h).
//
// A canvas below another canvas (a screen template keeps one until it is
// removed) is a plain part of the outer canvas's tree.
//
// Root canvases draw in order of sortingOrder, equal orders in scene order.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CanvasScaler;

class Canvas : public Component {
public:
    Canvas() { drawKind_ = DrawKind::Canvas; }

    int sortingOrder = 0;

    bool IsRootCanvas() const;
    // This canvas when it is a root, else the root canvas above it.
    Canvas* RootCanvas() const;
    // Canvas units to pixels: from the root canvas's CanvasScaler, 1 without one.
    float ScaleFactor() const;
    // The root canvas's size in canvas units.
    Vector2 CanvasSize() const;

    // Conversions through the root canvas.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector3 ScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector3 world) const;

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

// How canvas units relate to screen pixels.
//
// ScaleWithScreenSize (the default): the scale factor is
//   2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight),
// so with matchWidthOrHeight 0 (the default) the canvas is always exactly
// referenceResolution.x units wide and as tall as the screen's shape makes
// it: a 720 × 1280 design on a 1080 × 2340 screen scales by 1.5 and is
// 720 × 1560 units. With 1 the height is matched instead.
// ConstantPixelSize: the scale factor is `scaleFactor` (1: one unit per pixel).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // The scale factor for a screen of that size in pixels (1 for a
    // degenerate screen or reference).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // The scale factor for eng::Screen's size.
    float CurrentScaleFactor() const;

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

}  // namespace eng
