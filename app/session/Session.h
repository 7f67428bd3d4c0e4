#pragma once
// A scripted session: the game started from its start scene and driven by
// a script, frame by frame, with input fed to the engine's input layer.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/session/ScriptParser.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

class Host;

namespace session {

class Session {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Session(std::FILE* out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Checks every line first, then runs them. 0 when the script ran to its
    // end, 1 on a script error (reported on stderr as NAME:LINE: message)
    // or when errors were logged under `expect-no-errors`.
    int Run(const std::vector<ScriptLine>& lines, const std::string& scriptName);

    // ---- for the commands
    // Loads the start scene unless it is loaded; false with *error set when
    // it cannot be loaded.
    bool Start(std::string* error);
    bool Started() const { return started_; }
    void Frames(long long count, float dt = kFrame);
    // The current state; the log is the lines since the last printed dump.
    eng::Json State() const;
    // Prints a dump line; a dump of the state starts a new log window.
    void PrintDump(const eng::Json& dump, bool ofState = true);
    void ExpectNoErrors() { expectNoErrors_ = true; }
    // Values kept by `remember`, for conditions' $NAME.
    void Remember(const std::string& name, eng::Json value) { remembered_[name] = std::move(value); }
    eng::Json Remembered(const std::string& name) const {
        auto it = remembered_.find(name);
        return it == remembered_.end() ? nullptr : it->second;
    }
    // Draws the current frame offscreen and writes it as PNG; false with
    // *error set when it cannot. Needs the offscreen window, which a script
    // with a `screenshot` line opens before the game starts.
    bool Screenshot(const std::string& path, std::string* error);

    // Pointer and keys, each followed by one frame so the game sees it.
    void Press(eng::Vector2 p);
    void Move(eng::Vector2 p);
    void Release(eng::Vector2 p);

private:
    void OnLog(eng::LogLevel level, const std::string& text);

    std::FILE* out_;
    bool started_ = false;
    bool wantsWindow_ = false;
    std::unique_ptr<Host> host_;
    bool expectNoErrors_ = false;
    std::vector<std::string> logWindow_;
    std::map<std::string, eng::Json> remembered_;
    std::vector<std::string> errors_;
};

}  // namespace session
