// The game in the browser: the same start scene and game as the desktop
// player, on the web host (app/web/WebHost.h). The page (app/web/page/)
// runs main() once the packed data and the save folder are in place, with
// the arguments "--data /data --persistent /persistent".
//
// The functions below are what the page calls: its input listeners, its
// resize and visibility listeners, and the test hook window.vandrel
// (docs/sessions.md, "In the browser").
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/session/AllocationCount.h"
#include "app/session/BoardCommands.h"
#include "app/session/ScreenshotWindow.h"
#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "app/session/SessionDump.h"
#include "app/web/WebHost.h"
#include "engine/platform/web/WebGlRenderBackend.h"
#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/PlatformScene.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "puzzle/MapManager.h"

extern "C" {
// app/web/page/vandrel-page.js, through WebHost.lib.js
void vandrel_page_layout();
void vandrel_page_failed(const char* message);
void vandrel_page_ready();
}

namespace session {

std::unique_ptr<ScreenshotWindow> OpenScreenshotWindow(int, int, std::string* error) {
    *error = "the page takes no screenshots of its own; capture the page instead";
    return nullptr;
}

}  // namespace session

namespace {

WebHost* gHost = nullptr;
std::vector<std::string> gLog;  // the page's log lines since the last dump
std::string gAnswer;            // what the last hook call hands back

// The page's console shows warnings and errors, and the information lines
// too with ?verbose, as the desktop player's terminal does with --verbose;
// the hook keeps every line.
bool gVerbose = false;

void OnLog(eng::LogLevel level, const std::string& text) {
    const char* mark = level == eng::LogLevel::Error ? "[E] " : level == eng::LogLevel::Warning ? "[W] " : "[I] ";
    if (gVerbose || level != eng::LogLevel::Info)
        std::fprintf(stderr, "%s%s\n", mark, eng::Log::OneSeparator(text).c_str());
    gLog.push_back(mark + text);
    if (gLog.size() > 200) gLog.erase(gLog.begin());
}

eng::Json Point(eng::Vector2 p) {
    eng::Json o = eng::JsonValue::Object();
    o->Set("x", eng::JsonValue::Number(p.x));
    o->Set("y", eng::JsonValue::Number(p.y));
    return o;
}

}  // namespace

extern "C" {

// ---- input, in the canvas's device pixels from the bottom left
EMSCRIPTEN_KEEPALIVE void vandrel_pointer(int kind, float x, float y) {
    if (kind == 0)
        eng::Input::InjectPointerDown(x, y);
    else if (kind == 1)
        eng::Input::InjectPointerMove(x, y);
    else
        eng::Input::InjectPointerUp(x, y);
}

EMSCRIPTEN_KEEPALIVE void vandrel_key(int down, const char* name) {
    if (down)
        eng::Input::InjectKeyDown(name);
    else
        eng::Input::InjectKeyUp(name);
}

EMSCRIPTEN_KEEPALIVE void vandrel_text(const char* utf8) {
    eng::Input::InjectText(utf8);
}

// ---- the page
EMSCRIPTEN_KEEPALIVE void vandrel_resize(int width, int height, int top, int bottom, int left, int right) {
    if (gHost) gHost->Resize(width, height, top, bottom, left, right);
}

EMSCRIPTEN_KEEPALIVE void vandrel_visibility(int hidden) {
    if (gHost) gHost->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE double vandrel_frames() {
    return gHost ? double(gHost->Frames()) : 0.0;
}

// The program's heap allocations so far (app/CountingNew.cpp): a steady
// frame makes none.
EMSCRIPTEN_KEEPALIVE double vandrel_allocations() {
    return double(session::AllocationCount());
}

// Frames the backend left as they were (nothing in them changed).
EMSCRIPTEN_KEEPALIVE double vandrel_frames_kept() {
    auto* render = gHost ? gHost->Renderer() : nullptr;
    return render ? double(render->FramesKept()) : 0.0;
}

// 1: every frame drawn in full even when nothing changed (a measure of drawing).
EMSCRIPTEN_KEEPALIVE void vandrel_redraw_always(int always) {
    if (auto* render = gHost ? gHost->Renderer() : nullptr) render->SetRedrawAlways(always != 0);
}

// ---- the test hook
EMSCRIPTEN_KEEPALIVE const char* vandrel_hook_dump() {
    gAnswer = session::DumpState(gLog)->Dump();
    gLog.clear();
    return gAnswer.c_str();
}

// The press point of every board cell: [[{x, y} per row] per column], in
// device pixels from the bottom left; [] without a board.
EMSCRIPTEN_KEEPALIVE const char* vandrel_hook_cells() {
    eng::Json cols = eng::JsonValue::Array();
    auto* map = SC::GetC<MapManager>();
    if (map && map->MapData) {
        for (int c = 0; c < map->maxCols; ++c) {
            eng::Json rows = eng::JsonValue::Array();
            for (int r = 0; r < map->maxRows; ++r) {
                eng::Vector2 p;
                rows->Push(session::PressPoint(c, r, &p).empty() ? Point(p) : eng::JsonValue::Null());
            }
            cols->Push(rows);
        }
    }
    gAnswer = cols->Dump();
    return gAnswer.c_str();
}

// An interface node's rectangle on the screen {x, y, width, height} in
// device pixels from the bottom left; "null" when it is not shown.
EMSCRIPTEN_KEEPALIVE const char* vandrel_hook_rect(const char* path) {
    gAnswer = "null";
    eng::Node* node = eng::Scene::Find(path);
    auto* rect = node && node->ActiveInHierarchy() ? node->GetComponent<eng::RectTransform>() : nullptr;
    if (rect) {
        eng::Rect r = rect->ScreenRect();
        eng::Json o = eng::JsonValue::Object();
        o->Set("x", eng::JsonValue::Number(r.x));
        o->Set("y", eng::JsonValue::Number(r.y));
        o->Set("width", eng::JsonValue::Number(r.width));
        o->Set("height", eng::JsonValue::Number(r.height));
        gAnswer = o->Dump();
    }
    return gAnswer.c_str();
}

// Runs a session script on the running game: {"status": N, "lines": [...]}
// with the lines it printed (its dumps); its errors go to the console.
EMSCRIPTEN_KEEPALIVE const char* vandrel_hook_run(const char* text) {
    eng::Json answer = eng::JsonValue::Object();
    eng::Json lines = eng::JsonValue::Array();
    int status = 1;
    std::vector<session::ScriptError> errors;
    std::vector<session::ScriptLine> script = session::ReadScript(text, &errors);
    for (const session::ScriptError& e : errors)
        std::fprintf(stderr, "vandrel: script:%d: %s\n", e.line, e.message.c_str());
    if (errors.empty()) {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        if (out) {
            {
                session::Session s(out);
                s.Attach();
                status = s.Run(script, "script");
            }
            eng::Log::SetSink(OnLog);
            std::fclose(out);
            std::string printed(buffer ? buffer : "", size);
            std::free(buffer);
            std::size_t at = 0;
            while (at < printed.size()) {
                std::size_t end = printed.find('\n', at);
                if (end == std::string::npos) end = printed.size();
                if (end > at) lines->Push(eng::JsonValue::String(printed.substr(at, end - at)));
                at = end + 1;
            }
        }
        if (gHost) gHost->Draw();
    }
    answer->Set("status", eng::JsonValue::Number(status));
    answer->Set("lines", lines);
    gAnswer = answer->Dump();
    return gAnswer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    eng::Log::SetSink(OnLog);
    try {
        std::vector<std::string> rest = eng::AppInfo::ParseCommandLine(argc, argv);
        for (const std::string& arg : rest)
            if (arg == "--verbose") gVerbose = true;
        for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
            if (rest[i] == "--language") eng::AppInfo::SetSystemLanguage(rest[i + 1]);
            // The page's ?seed=N: the game's random numbers from a chosen seed
            // (tests and pictures that are to come out the same each time).
            long long seed = 0;
            if (rest[i] == "--seed" && session::ParseInt(rest[i + 1], &seed) && seed >= 0 && seed <= 0xffffffffLL)
                eng::Random::InitState(static_cast<std::uint32_t>(seed));
        }
        static WebHost host;
        std::string error;
        if (!host.Open(&error)) {
            vandrel_page_failed(error.c_str());
            return 1;
        }
        gHost = &host;
        vandrel_page_layout();  // the canvas size and the insets, before the start scene lays out
        std::string scenePath = eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene);
        if (PlatformScene::LoadFile(scenePath, &error).empty()) {
            std::string message = "cannot load the start scene " + scenePath + ": " + error;
            vandrel_page_failed(message.c_str());
            return 1;
        }
        // Start-up is through once the start screen is up (or has stopped
        // on a file, so the loading screen can say which).
        host.SetStartUpDone([] {
            auto* configs = SC::GetC<ConfigManager>();
            auto* gui = SC::GetC<GUIManager>();
            return configs && (configs->ChainStopped || (configs->IsStart && gui && gui->IsGUIShow("StartGUI")));
        });
        host.Start();
        vandrel_page_ready();
    } catch (const std::exception& e) {
        vandrel_page_failed(e.what());
        return 1;
    }
    return 0;
}
