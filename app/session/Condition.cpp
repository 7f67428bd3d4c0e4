/*
 * Parses the condition words of a script line and tests them on a dumped state. ConditionLength
 * decides from the first word how many words belong to the condition, and ParseCondition relies on
 * it to choose between a flag, a named screen or node, and a comparison. Holds then reads just the
 * state object it is given, so one parsed condition can be tested again on later states.
 */
#include "app/session/Condition.h"

#include <map>

#include "app/session/ScriptParser.h"

namespace session {

namespace {

// ConditionLength and ParseCondition share this table, so a word added here is known to both.
// Holds needs its own test for a new kind, or the condition fails on every state.
const std::map<std::string, Condition::Kind>& Flags() {
    static const std::map<std::string, Condition::Kind> flags = {
        {"locked", Condition::Kind::Locked},       {"unlocked", Condition::Kind::Unlocked},
        {"stopped", Condition::Kind::Stopped},     {"touchable", Condition::Kind::Touchable},
        {"idle", Condition::Kind::Idle},
    };
    return flags;
}

// A missing key reads as false, so a state without "locked" counts as unlocked.
bool Flag(const eng::Json& state, const char* key) {
    eng::Json v = eng::JsonGet(state, key);
    return v && v->AsBool();
}

std::string FlagText(const eng::Json& state) {
    return std::string("locked ") + (Flag(state, "locked") ? "true" : "false") + ", stop " +
           (Flag(state, "stop") ? "true" : "false");
}

}  // namespace

// Returns 0 only when no word is left. An unknown first word is taken for a path and gives 3, and
// the result may reach past the end of the words, which ParseCondition checks.
std::size_t ConditionLength(const std::vector<std::string>& words, std::size_t first) {
    if (first >= words.size()) return 0;
    if (Flags().count(words[first])) return 1;
    if (words[first] == "screen" || words[first] == "hidden" || words[first] == "node" || words[first] == "no-node")
        return 2;
    return 3;
}

bool ParseCondition(const std::vector<std::string>& words, std::size_t first, Condition* condition,
                    std::string* error) {
    std::size_t length = ConditionLength(words, first);
    if (length == 0 || first + length > words.size()) {
        *error = "a condition needs PATH OP VALUE, screen NAME, hidden NAME, node PATH, no-node PATH or one of "
                 "locked, unlocked, stopped, touchable, idle";
        return false;
    }
    condition->text.clear();
    for (std::size_t i = first; i < first + length; ++i) condition->text += (i > first ? " " : "") + words[i];
    auto flag = Flags().find(words[first]);
    if (flag != Flags().end()) {
        condition->kind = flag->second;
        return true;
    }
    if (length == 2) {
        const std::string& word = words[first];
        condition->kind = word == "screen"   ? Condition::Kind::Screen
                          : word == "hidden" ? Condition::Kind::Hidden
                          : word == "node"   ? Condition::Kind::Node
                                             : Condition::Kind::NoNode;
        // The name may be quoted in the script to hold spaces, while the state has it bare.
        condition->name = Unquote(words[first + 1]);
        return true;
    }
    condition->kind = Condition::Kind::Compare;
    condition->pathText = words[first];
    if (!ParsePath(words[first], &condition->path, error)) {
        *error = "path " + words[first] + ": " + *error;
        return false;
    }
    condition->op = words[first + 1];
    if (!IsOperator(condition->op)) {
        *error = "unknown operator " + condition->op + " (== != < <= > >= contains !contains)";
        return false;
    }
    const std::string& value = words[first + 2];
    // "$start" gives the variable "start"; a lone "$" is an ordinary value. The value below is set
    // from the written word in both cases.
    if (value.size() > 1 && value[0] == '$') condition->variable = value.substr(1);
    condition->value = ParseValue(value);
    return true;
}

// *error has to be empty on entry, because any text in it is taken as a failed comparison. *why is
// written only when the condition does not hold.
bool Holds(const Condition& condition, const eng::Json& state, std::string* why, std::string* error) {
    using Kind = Condition::Kind;
    switch (condition.kind) {
        case Kind::Compare: {
            eng::Json actual = Lookup(state, condition.path);
            bool holds = Compare(actual, condition.op, condition.value, error);
            if (!error->empty()) *error = condition.pathText + " is " + eng::JsonText(actual) + ": " + *error;
            if (!holds) *why = condition.pathText + (actual ? " is " + eng::JsonText(actual) : " does not exist");
            return holds && error->empty();
        }
        case Kind::Screen:
        case Kind::Hidden: {
            // Without a list of screens nothing counts as shown, so "hidden" holds and "screen"
            // does not.
            eng::Json screens = eng::JsonGet(state, "screens");
            bool shown = false;
            if (screens)
                for (const eng::Json& s : screens->Items()) shown = shown || (s && s->AsString() == condition.name);
            // One comparison serves both kinds: Screen wants shown to be true and Hidden wants it
            // false.
            if (shown != (condition.kind == Kind::Screen)) *why = "the screens shown are " + eng::JsonText(screens);
            return shown == (condition.kind == Kind::Screen);
        }
        case Kind::Node:
        case Kind::NoNode: {
            // The path is a plain key of "nodes". An absent key is treated like an inactive node,
            // so "no-node" holds for both.
            eng::Json shown = eng::JsonGet(eng::JsonGet(state, "nodes"), condition.name);
            bool active = shown && shown->AsBool();
            if (active != (condition.kind == Kind::Node))
                *why = condition.name + (active ? " is shown" : " is missing or switched off");
            return active == (condition.kind == Kind::Node);
        }
        default: break;
    }
    // What remains are the flag words, which depend on these two values alone. Idle needs both to
    // be clear.
    bool locked = Flag(state, "locked");
    bool stop = Flag(state, "stop");
    bool holds = (condition.kind == Kind::Locked && locked) || (condition.kind == Kind::Unlocked && !locked) ||
                 (condition.kind == Kind::Stopped && stop) || (condition.kind == Kind::Touchable && !stop) ||
                 (condition.kind == Kind::Idle && !locked && !stop);
    if (!holds) *why = FlagText(state);
    return holds;
}

}  // namespace session
