#include "app/session/Session.h"

#include <algorithm>
#include <filesystem>

#include "app/session/ScreenshotWindow.h"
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

// A word of the script quoted in the message is cut short when it is huge.
void Report(const std::string& scriptName, int line, const std::string& message) {
    const std::string text = eng::ClipLongWords(message);
    if (line > 0)
        std::fprintf(stderr, "vandrel: %s:%d: %s\n", scriptName.c_str(), line, text.c_str());
    else
        std::fprintf(stderr, "vandrel: %s: %s\n", scriptName.c_str(), text.c_str());
}

}  // namespace

Session::Session(std::FILE* out) : out_(out) {
    eng::Log::SetSink([this](eng::LogLevel level, const std::string& text) { OnLog(level, text); });
}

Session::~Session() {
    host_.reset();
    eng::Log::SetSink(nullptr);
}

void Session::OnLog(eng::LogLevel level, const std::string& text) {
    std::string line = LevelMark(level) + text;
    // The terminal shows what the player's would (--verbose for the
    // information lines); the session's own log window keeps every line.
    if (static_cast<int>(level) >= static_cast<int>(eng::Log::MinimumLevel()))
        std::fprintf(stderr, "%s%s\n", LevelMark(level), eng::Log::OneSeparator(text).c_str());
    logWindow_.push_back(line);
    if (level == eng::LogLevel::Error) errors_.push_back(text);
}

bool Session::Start(std::string* error) {
    if (started_) return true;
    started_ = true;
    // URLs of the packed data are "file://" + this folder: make it absolute.
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(eng::AppInfo::StreamingAssetsPath(), ignored);
    if (!ignored) eng::AppInfo::SetStreamingAssetsPath(absolute.lexically_normal().string());
    if (wantsWindow_) {
        // The host's offscreen window (the desktop player's), at the screen
        // size start-up is to see; frames stay the script's own.
        std::string why;
        host_ = session::OpenScreenshotWindow(eng::Screen::width, eng::Screen::height, &why);
        if (!host_) {
            *error = "cannot open the offscreen window for screenshots: " + why;
            return false;
        }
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

eng::Json Session::PartialState(const std::vector<std::string>& keys) const {
    eng::Json state = eng::JsonValue::Object();
    for (const std::string& key : keys)
        if (eng::Json value = DumpValue(key, logWindow_)) state->Set(key, value);
    return state;
}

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

int Session::Run(const std::vector<ScriptLine>& lines, const std::string& scriptName,
                 const std::vector<ScriptError>& readErrors) {
    // Every fault of the script at once, in line order: the lines that
    // could not be read and the commands that do not check.
    std::vector<ScriptError> faults = readErrors;
    for (const ScriptLine& line : lines) {
        if (line.words[0] == "screenshot") wantsWindow_ = true;
        std::string error = CheckCommand(line.words);
        if (!error.empty()) faults.push_back({line.number, error});
    }
    std::stable_sort(faults.begin(), faults.end(),
                     [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    for (const ScriptError& fault : faults) Report(scriptName, fault.line, fault.message);
    if (!faults.empty()) return 1;
    for (const ScriptLine& line : lines) {
        std::string error;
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
    if (!Start(&error)) {
        Report(scriptName, 0, error);
        return 1;
    }
    if (expectNoErrors_ && !errors_.empty()) {
        Report(scriptName, 0,
               "expect-no-errors: the game logged " + std::to_string(errors_.size()) + " error(s), the first: " +
                   errors_.front());
        return 1;
    }
    return 0;
}

}  // namespace session
