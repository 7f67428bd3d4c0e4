#pragma once
// What `expect` and `until` test on the dumped state:
//   PATH OP VALUE     a comparison (see ValuePath.h)
//   screen NAME       the screen is shown       hidden NAME   it is not
//   locked / unlocked the button lock is set / clear
//   stopped / touchable  the board input's stop flag is set / clear
//   idle              unlocked and touchable: no move or transition runs
//   node PATH         the scene node at PATH exists and is active in the
//                     hierarchy (read from the state's "nodes" object, which
//                     the session fills for the condition's path)
//   no-node PATH      it does not, or is switched off
#include <string>
#include <vector>

#include "app/session/ValuePath.h"
#include "engine/core/Json.h"

namespace session {

struct Condition {
    enum class Kind { Compare, Screen, Hidden, Node, NoNode, Locked, Unlocked, Stopped, Touchable, Idle };
    Kind kind = Kind::Compare;
    std::string text;  // the condition as written, for messages
    std::vector<PathStep> path;
    std::string pathText;
    std::string op;
    eng::Json value;
    std::string variable;  // a value written $NAME: what `remember` kept
    std::string name;  // the screen or the node path
};

// How many words the condition starting at words[first] takes: 1 for a
// flag word, 2 for screen/hidden/node/no-node, 3 for a comparison.
std::size_t ConditionLength(const std::vector<std::string>& words, std::size_t first);
// Reads words[first, first + ConditionLength) as a condition.
bool ParseCondition(const std::vector<std::string>& words, std::size_t first, Condition* condition,
                    std::string* error);
// Whether the condition holds on a dumped state; when it does not, *why
// says what was found instead; *error is set when it cannot be tested.
bool Holds(const Condition& condition, const eng::Json& state, std::string* why, std::string* error);

}  // namespace session
