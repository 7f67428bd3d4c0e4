#pragma once
// A scripted session: the game started from its start scene and driven by
// a script, frame by frame, with input fed to the engine's input layer.
#include <cstdio>
#include <string>
#include <vector>

#include "app/session/ScriptParser.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Math.h"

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
    // Prints a dump line and starts a new log window.
    void PrintDump(const eng::Json& dump);
    void ExpectNoErrors() { expectNoErrors_ = true; }

    // Pointer and keys, each followed by one frame so the game sees it.
    void Press(eng::Vector2 p);
    void Move(eng::Vector2 p);
    void Release(eng::Vector2 p);

private:
    void OnLog(eng::LogLevel level, const std::string& text);

    std::FILE* out_;
    bool started_ = false;
    bool expectNoErrors_ = false;
    std::vector<std::string> logWindow_;
    std::vector<std::string> errors_;
};

}  // namespace session
