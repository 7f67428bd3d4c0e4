#include "engine/render/Renderer.h"

#include "engine/Screen.h"
#include "engine/Time.h"

namespace eng {
namespace {

struct State {
    RenderSnapshot snapshot;
    RenderLight light;
};

State& S() {
    static State& s = *new State;
    return s;
}

}  // namespace

const RenderSnapshot& Renderer::Snapshot() {
    State& s = S();
    RenderSnapshot& out = s.snapshot;
    out.frame = std::uint64_t(Time::frameCount);
    out.screenWidth = Screen::width;
    out.screenHeight = Screen::height;
    out.light = s.light;
    out.cameras.clear();
    out.world.clear();
    out.canvas.clear();
    return out;
}

const RenderSnapshot& Renderer::Last() { return S().snapshot; }

RenderLight& Renderer::Light() { return S().light; }

void Renderer::Reset() {
    State& s = S();
    s.snapshot = RenderSnapshot();
    s.light = RenderLight();
}

}  // namespace eng
