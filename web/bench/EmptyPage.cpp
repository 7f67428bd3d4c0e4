// The yardstick of the web build's start-up: an emscripten page that makes
// a WebGL context on its canvas, clears it once and presents that frame,
// then marks itself ready (web/bench/budgets.mjs compares the game with it).
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
int frames = 0;

EM_BOOL Frame(double, void*) {
    if (++frames == 1) {
        glClearColor(0.55f, 0.81f, 0.92f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return EM_TRUE;  // presented when this callback returns
    }
    EM_ASM(window.benchReady = performance.now(););
    return EM_FALSE;
}
}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_request_animation_frame_loop(Frame, nullptr);
    return 0;
}
