/*
 * Runs a parsed script against the game in two passes: Run checks each line first, then executes
 * them in order, loading the start scene at the first command that needs it. The session's log
 * sink feeds two lists: one is emptied after each printed state dump, the other keeps errors for
 * the verdict under `expect-no-errors`. Commands act on the game through Frames, the pointer
 * methods, Screenshot and PrintDump.
 */
#include "app/session/Session.h"

#include <filesystem>

#include "app/player/Host.h"
#include "app/session/SessionCommands.h"
#include "app/session/SessionDump.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/PlatformScene.h"

namespace session {

namespace {

const char* LevelMark(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info: return "[I] ";
        case eng::LogLevel::Warning: return "[W] ";
        case eng::LogLevel::Error: return "[E] ";
    }
    return "[?] ";
}

void Report(const std::string& scriptName, int line, const std::string& message) {
    if (line > 0)
        std::fprintf(stderr, "vandrel: %s:%d: %s\n", scriptName.c_str(), line, message.c_str());
    else
        std::fprintf(stderr, "vandrel: %s: %s\n", scriptName.c_str(), message.c_str());
}

}  // namespace

Session::Session(std::FILE* out) : out_(out) {
    eng::Log::SetSink([this](eng::LogLevel level, const std::string& text) { OnLog(level, text); });
}

Session::~Session() {
    // The host goes while the sink is still set, so anything logged as it closes reaches OnLog
    // with the lists intact. The sink must then be removed because it holds this pointer.
    host_.reset();
    eng::Log::SetSink(nullptr);
}

void Session::OnLog(eng::LogLevel level, const std::string& text) {
    std::string line = LevelMark(level) + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    logWindow_.push_back(line);
    // Kept without the level mark and not cleared by PrintDump, so errors already shown in a dump
    // still count at the end of Run.
    if (level == eng::LogLevel::Error) errors_.push_back(text);
}

bool Session::Start(std::string* error) {
    if (started_) return true;
    started_ = true;
    // URLs of the packed data are "file://" + this folder: make it absolute.
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(eng::AppInfo::StreamingAssetsPath(), ignored);
    // When the path cannot be resolved, the one given stays in place.
    if (!ignored) eng::AppInfo::SetStreamingAssetsPath(absolute.lexically_normal().string());
    if (wantsWindow_) {
        // The offscreen window of the desktop player, at the screen size
        // start-up is to see; frames stay the script's own.
        HostOptions options;
        options.window.headless = true;
        options.window.width = eng::Screen::width;
        options.window.height = eng::Screen::height;
        options.audio = false;
        auto host = std::make_unique<Host>();
        std::string why;
        if (!host->Open(options, &why)) {
            *error = "cannot open the offscreen window for screenshots: " + why;
            return false;
        }
        // Handed over only once open, so a set host_ means Screenshot has a window to draw from.
        host_ = std::move(host);
    }
    std::string scenePath = eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene);
    std::string why;
    if (PlatformScene::LoadFile(scenePath, &why).empty()) {
        *error = "cannot load the start scene " + scenePath + ": " + why;
        return false;
    }
    return true;
}

bool Session::Screenshot(const std::string& path, std::string* error) {
    if (!host_) {
        *error = "there is no offscreen window";
        return false;
    }
    return host_->WritePng(path, error);
}

void Session::Frames(long long count, float dt) {
    for (long long i = 0; i < count; ++i) eng::Engine::Tick(dt);
}

eng::Json Session::State() const { return DumpState(logWindow_); }

void Session::PrintDump(const eng::Json& dump, bool ofState) {
    std::fprintf(out_, "%s\n", dump->Dump().c_str());
    std::fflush(out_);
    if (ofState) logWindow_.clear();
}

void Session::Press(eng::Vector2 p) {
    eng::Input::InjectPointerDown(p.x, p.y);
    Frames(1);
}

void Session::Move(eng::Vector2 p) {
    eng::Input::InjectPointerMove(p.x, p.y);
    Frames(1);
}

void Session::Release(eng::Vector2 p) {
    eng::Input::InjectPointerUp(p.x, p.y);
    Frames(1);
}

int Session::Run(const std::vector<ScriptLine>& lines, const std::string& scriptName) {
    bool bad = false;
    for (const ScriptLine& line : lines) {
        // Start opens the window only if this is set, so the whole script is scanned before any
        // command runs.
        if (line.words[0] == "screenshot") wantsWindow_ = true;
        std::string error = CheckCommand(line.words);
        if (!error.empty()) {
            Report(scriptName, line.number, error);
            bad = true;
        }
    }
    if (bad) return 1;
    for (const ScriptLine& line : lines) {
        std::string error;
        // Leading `screen` lines run before Start, which copies eng::Screen into the window
        // options: `screen 800 600` first gives an 800 by 600 window.
        if (NeedsGame(line.words) && !Start(&error)) {
            Report(scriptName, line.number, error);
            return 1;
        }
        error = RunCommand(*this, line.words);
        if (!error.empty()) {
            Report(scriptName, line.number, line.words[0] + ": " + error);
            return 1;
        }
    }
    std::string error;
    // Loads the scene even for a script that is empty or holds only `screen` and
    // `expect-no-errors`; otherwise Start returns at once.
    if (!Start(&error)) {
        Report(scriptName, 0, error);
        return 1;
    }
    // Judged at the end, so the command also covers errors logged before its own line.
    if (expectNoErrors_ && !errors_.empty()) {
        Report(scriptName, 0,
               "expect-no-errors: the game logged " + std::to_string(errors_.size()) + " error(s), the first: " +
                   errors_.front());
        return 1;
    }
    return 0;
}

}  // namespace session
