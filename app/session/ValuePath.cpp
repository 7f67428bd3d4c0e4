/*
 * Reads textual paths, finds the value they lead to in a JSON tree, and compares values for script
 * conditions. ParsePath turns the text into steps, Lookup follows them from the root, and Compare
 * applies an operator to the value found and one read by ParseValue. A missing value is a null
 * result rather than an error, so a condition can still test for it with == or !=; errors are
 * texts for malformed paths and for operators that do not fit their values.
 */
#include "app/session/ValuePath.h"

#include <array>

#include "app/session/ScriptParser.h"

namespace session {

namespace {

// IsOperator accepts exactly these words, and Compare has a branch for each; a new operator needs
// both.
constexpr std::array<std::string_view, 8> kOperators = {"==", "!=", "<", "<=", ">", ">=", "contains", "!contains"};

bool IsNumber(const eng::Json& v) { return v && v->IsNumber(); }

// Equality for ==, != and list items. Missing values equal only each other, and values of
// different types are never equal, so the text "1" differs from the number 1.
bool SameValue(const eng::Json& a, const eng::Json& b) {
    // Numbers are compared as doubles, so 1 and 1.0 are the same.
    if (IsNumber(a) && IsNumber(b)) return a->AsNumber() == b->AsNumber();
    if (eng::IsMissing(a) || eng::IsMissing(b)) return eng::IsMissing(a) && eng::IsMissing(b);
    if (a->Type() != b->Type()) return false;
    if (a->IsArray()) {
        if (a->Size() != b->Size()) return false;
        // Items go through SameValue again so that its number rule also holds inside lists: [1, 2]
        // equals [1.0, 2].
        for (std::size_t i = 0; i < a->Size(); ++i)
            if (!SameValue(a->At(i), b->At(i))) return false;
        return true;
    }
    return eng::JsonEquals(a, b);
}

// The meaning depends on the container: part of a text, an item of a list, or a key of an object.
// A false result with *error set means the question did not fit the values, which Compare must
// tell apart from "not found".
bool Contains(const eng::Json& actual, const eng::Json& expected, std::string* error) {
    if (!actual) {
        *error = "there is no value there";
        return false;
    }
    bool text = expected && expected->IsString();
    if (actual->IsString()) {
        if (!text) {
            *error = "a text contains only texts";
            return false;
        }
        return actual->AsString().find(expected->AsString()) != std::string::npos;
    }
    if (actual->IsArray()) {
        for (const eng::Json& item : actual->Items()) {
            if (SameValue(item, expected)) return true;
            // A text also matches a part of a text item, so the list ["red car"] contains "car".
            if (text && item && item->IsString() && item->AsString().find(expected->AsString()) != std::string::npos)
                return true;
        }
        return false;
    }
    if (actual->IsObject()) {
        if (!text) {
            *error = "an object contains only names";
            return false;
        }
        return actual->Has(expected->AsString());
    }
    *error = "only a text, a list or an object contains something";
    return false;
}

// Follows steps from position at; null means this branch leads nowhere, and the caller may try
// another reading of the names.
eng::Json Walk(const eng::Json& value, const std::vector<PathStep>& steps, std::size_t at) {
    if (at == steps.size()) return value;
    if (!value) return nullptr;
    const PathStep& step = steps[at];
    if (step.isIndex) {
        if (!value->IsArray()) return nullptr;
        long long size = static_cast<long long>(value->Size());
        // With 5 items, -1 becomes 4 and -5 becomes 0; -6 becomes -1 and is refused by the range
        // test.
        long long i = step.index < 0 ? size + step.index : step.index;
        if (i < 0 || i >= size) return nullptr;
        return Walk(value->At(static_cast<std::size_t>(i)), steps, at + 1);
    }
    if (!value->IsObject()) return nullptr;
    if (value->Has(step.key)) {
        // The plain key is tried first. If the rest of the path fails below it, an unquoted name
        // still falls through to the joined names.
        eng::Json found = Walk(value->Get(step.key), steps, at + 1);
        if (found || step.quoted) return found;
    }
    if (step.quoted) return nullptr;
    // "TipStep" "0" -> "TipStep.0", and so on while plain names follow.
    std::string joined = step.key;
    // For a.b.c this tries the keys "a.b" and then "a.b.c", going on after the last name used. An
    // index or a quoted name ends the joining.
    for (std::size_t next = at + 1; next < steps.size() && !steps[next].isIndex && !steps[next].quoted; ++next) {
        joined += "." + steps[next].key;
        if (value->Has(joined)) {
            eng::Json found = Walk(value->Get(joined), steps, next + 1);
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace

// One pass over the text, where expectName tells whether a name may start at i. On failure, steps
// may hold the part read so far, so it is of use only after a true result.
bool ParsePath(std::string_view path, std::vector<PathStep>* steps, std::string* error) {
    steps->clear();
    std::size_t i = 0;
    bool expectName = true;  // at the start and after a "."
    while (i < path.size()) {
        char c = path[i];
        if (c == '[') {
            // An index may open the path, as in [0].x, but may not follow a dot, as in a.[0].
            if (expectName && !steps->empty()) {
                *error = "a name must follow \".\"";
                return false;
            }
            std::size_t close = path.find(']', i);
            if (i + 1 < path.size() && path[i + 1] == '"') {
                // The scan starts after the opening quote and passes over a quote that follows a
                // backslash. For ["a.b"] at i = 0, quote stops at 5 and close is 6; Unquote gets
                // the five characters "a.b" with both quote marks.
                std::size_t quote = i + 2;
                while (quote < path.size() && (path[quote] != '"' || path[quote - 1] == '\\')) ++quote;
                close = quote + 1;
                if (quote >= path.size() || close >= path.size() || path[close] != ']') {
                    *error = "the quoted name in brackets is not closed";
                    return false;
                }
                PathStep step;
                step.key = Unquote(path.substr(i + 1, quote - i));
                step.quoted = true;
                steps->push_back(std::move(step));
            } else {
                PathStep step;
                step.isIndex = true;
                if (close == std::string_view::npos || !ParseInt(path.substr(i + 1, close - i - 1), &step.index)) {
                    *error = "an index in brackets must be a whole number";
                    return false;
                }
                steps->push_back(std::move(step));
            }
            i = close + 1;
            // After a bracket only "." or another "[" may come, so a[0]b is refused below.
            expectName = false;
            continue;
        }
        if (c == '.') {
            if (expectName) {
                *error = "an empty name";
                return false;
            }
            expectName = true;
            ++i;
            continue;
        }
        if (!expectName) {
            *error = "a \".\" or \"[\" must follow \"]\"";
            return false;
        }
        std::size_t end = path.find_first_of(".[", i);
        if (end == std::string_view::npos) end = path.size();
        PathStep step;
        step.key = std::string(path.substr(i, end - i));
        steps->push_back(std::move(step));
        i = end;
        expectName = false;
    }
    // expectName is still true here only when nothing was read or the last character was a dot.
    if (steps->empty() || expectName) {
        *error = steps->empty() ? "an empty path" : "the path ends in \".\"";
        return false;
    }
    return true;
}

eng::Json Lookup(const eng::Json& root, const std::vector<PathStep>& steps) { return Walk(root, steps, 0); }

eng::Json ParseValue(std::string_view word) {
    std::string error;
    eng::Json parsed = eng::JsonValue::Parse(word, &error);
    // PEOPLE is not JSON and becomes a text, while "1" in quotes parses as a JSON text and 1 as a
    // number.
    if (parsed) return parsed;
    return eng::JsonValue::String(Unquote(word));
}

bool IsOperator(std::string_view op) {
    for (std::string_view known : kOperators)
        if (op == known) return true;
    return false;
}

// *error must be empty on entry: the contains branch takes any text in it as a failure of its own.
bool Compare(const eng::Json& actual, std::string_view op, const eng::Json& expected, std::string* error) {
    if (op == "==") return SameValue(actual, expected);
    if (op == "!=") return !SameValue(actual, expected);
    if (op == "contains" || op == "!contains") {
        bool found = Contains(actual, expected, error);
        // Without this test, !contains would turn a question that does not apply into true.
        if (!error->empty()) return false;
        return op == "contains" ? found : !found;
    }
    // The order operators need a number on both sides, so a missing value is an error here, not a
    // false comparison.
    if (!IsNumber(actual) || !IsNumber(expected)) {
        *error = std::string(op) + " compares numbers only";
        return false;
    }
    double a = actual->AsNumber();
    double b = expected->AsNumber();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    *error = "unknown operator " + std::string(op);
    return false;
}

}  // namespace session
