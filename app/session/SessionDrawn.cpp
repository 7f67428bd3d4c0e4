/*
 * Turns the engine's render snapshot into a JSON object keyed by node path, with a list of drawn
 * items under each path. DumpDrawn walks the world items camera by camera and then the canvas
 * items; each gets a screen rectangle and a colour through Item, and Add files it under its node.
 * World items are projected through their camera, while canvas items are taken as already in
 * screen pixels.
 */
#include "app/session/SessionDrawn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

namespace session {

namespace {

// The scale sets the decimals kept: 100 turns 12.3456 into 1234.56, then 1235, then 12.35.
eng::Json Rounded(double v, double scale) { return eng::JsonValue::Number(std::round(v * scale) / scale); }

eng::Json RectJson(float xMin, float yMin, float xMax, float yMax) {
    eng::Json rect = eng::JsonValue::Array();
    // Converts two corners to position and size: xMin 10 and xMax 30 give x 10 and width 20.
    for (float v : {xMin, yMin, xMax - xMin, yMax - yMin}) rect->Push(Rounded(v, 100));
    return rect;
}

eng::Json ColourJson(const eng::Color& c) {
    eng::Json colour = eng::JsonValue::Array();
    for (float v : {c.r, c.g, c.b, c.a}) colour->Push(Rounded(v, 1000));
    return colour;
}

eng::Json Item(const char* kind, eng::Json rect, const eng::Color& colour) {
    eng::Json item = eng::JsonValue::Object();
    item->Set("kind", eng::JsonValue::String(kind));
    item->Set("rect", std::move(rect));
    item->Set("colour", ColourJson(colour));
    return item;
}

void Add(const eng::Json& drawn, const eng::Node* node, eng::Json item) {
    // Items without a node are gathered under the empty path.
    std::string path = node ? node->Path() : "";
    eng::Json list = drawn->Get(path);
    if (!list) {
        list = eng::JsonValue::Array();
        drawn->Set(path, list);
    }
    // Relies on list and the entry in drawn being the same array, not copies.
    list->Push(std::move(item));
}

// A world item's bounding box on the screen: the corners of its unit shape
// through its matrix and the view's camera. None when a corner lies behind
// the camera.
eng::Json WorldRect(const eng::WorldItem& item, const eng::CameraView& view) {
    // The limits start inverted, so the first corner sets all four.
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = -xMin;
    float yMax = -xMin;
    eng::Matrix4x4 toClip = view.viewProjection * item.world;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose a side per axis: 5 is binary 101, giving +x, -y, +z.
        eng::Vector3 local((corner & 1 ? 0.5f : -0.5f) * item.size.x, (corner & 2 ? 0.5f : -0.5f) * item.size.y,
                           (corner & 4 ? 0.5f : -0.5f) * item.size.z);
        eng::Vector3 camera = (view.view * item.world).MultiplyPoint3x4(local);
        // One such corner drops the whole box, since the perspective divide would give it a
        // meaningless place on the screen.
        if (camera.z <= 0.0f) return eng::JsonValue::Null();
        eng::Vector3 ndc = toClip.MultiplyPoint(local);
        // Maps -1..1 to the camera's pixel rectangle: with x 100 and width 800, 0 lands on 500.
        float x = view.pixelRect.x + (ndc.x + 1.0f) * 0.5f * view.pixelRect.width;
        float y = view.pixelRect.y + (ndc.y + 1.0f) * 0.5f * view.pixelRect.height;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    return RectJson(xMin, yMin, xMax, yMax);
}

}  // namespace

eng::Json DumpDrawn() {
    const eng::RenderSnapshot& snapshot = eng::Renderer::Snapshot();
    eng::Json drawn = eng::JsonValue::Object();
    for (const eng::CameraView& view : snapshot.cameras) {
        for (const eng::WorldItem* item = snapshot.begin(view); item != snapshot.end(view); ++item) {
            const char* kind = item->kind == eng::WorldItemKind::Mesh ? "mesh" : "sprite";
            // An item listed for two cameras appears twice, each time with that camera's
            // rectangle. An item whose rectangle is null is still listed.
            Add(drawn, item->node, Item(kind, WorldRect(*item, view), item->color));
        }
    }
    for (const eng::CanvasItem& item : snapshot.canvas) {
        if (item.kind == eng::CanvasItemKind::Text) {
            // position is the top left corner and y grows upwards: position (100, 200) with size
            // (50, 20) gives [100, 180, 50, 20].
            eng::Json text = Item("text",
                                  RectJson(item.position.x, item.position.y - item.size.y,
                                           item.position.x + item.size.x, item.position.y),
                                  item.color);
            text->Set("text", eng::JsonValue::String(std::string(item.text)));
            Add(drawn, item.node, std::move(text));
            continue;
        }
        // The corners need not be upright, so the rectangle is the smallest upright one around
        // them.
        float xMin = item.corners[0].x, xMax = xMin, yMin = item.corners[0].y, yMax = yMin;
        for (const eng::Vector2& c : item.corners) {
            xMin = std::min(xMin, c.x);
            xMax = std::max(xMax, c.x);
            yMin = std::min(yMin, c.y);
            yMax = std::max(yMax, c.y);
        }
        Add(drawn, item.node, Item("quad", RectJson(xMin, yMin, xMax, yMax), item.color));
    }
    return drawn;
}

}  // namespace session
