#pragma once
// What the drawing backend's tests share: an offscreen window with the
// software renderer and a backend on it, a snapshot whose one camera
// clears the window blue, and canvas quads made from rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSnapshot.h"

namespace offscreen {

struct Drawing {
    std::unique_ptr<eng::sdl::SdlWindow> window;
    std::unique_ptr<eng::sdl::SdlRenderBackend> backend;
    eng::RenderSnapshot snapshot;
};

// Opens width × height offscreen; false (with a test failure) when it cannot.
inline bool Open(int width, int height, Drawing* d) {
    eng::sdl::WindowSettings settings;
    settings.headless = true;
    settings.width = width;
    settings.height = height;
    std::string error;
    d->window = eng::sdl::SdlWindow::Open(settings, &error);
    EXPECT_NE(d->window, nullptr) << error;
    if (!d->window) return false;
    d->backend = std::make_unique<eng::sdl::SdlRenderBackend>(d->window->Renderer());
    d->snapshot.screenWidth = width;
    d->snapshot.screenHeight = height;
    eng::CameraView view;
    view.clearColor = eng::Color(0, 0, 1, 1);
    view.pixelRect = eng::Rect(0, 0, float(width), float(height));
    d->snapshot.cameras.push_back(view);
    return true;
}

// An upright quad over r showing its whole texture.
inline eng::CanvasItem Quad(eng::Rect r, eng::Color c) {
    eng::CanvasItem q;
    q.kind = eng::CanvasItemKind::Quad;
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.x, r.y + r.height};
    q.corners[2] = {r.x + r.width, r.y + r.height};
    q.corners[3] = {r.x + r.width, r.y};
    q.uvs[0] = {0, 0};
    q.uvs[1] = {0, 1};
    q.uvs[2] = {1, 1};
    q.uvs[3] = {1, 0};
    q.color = c;
    return q;
}

}  // namespace offscreen
