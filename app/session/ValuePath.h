#pragma once
// Paths into a dumped value and the comparisons of `expect` and `until`.
//
// A path is names joined by "." with indexes in brackets:
// "stored.Level", "board.cells[2][0][1]", "log[-1]" (negative indexes count
// from the end), "stored[\"TipStep.0\"]" (a quoted name may hold dots). A
// plain name that is not found is also tried joined with the names after
// it, so "stored.TipStep.0" finds the key "TipStep.0" too.
//
// Operators: == != < <= > >= contains !contains. Values are JSON (1, true,
// null, "text", [1,2]); any other word is a text (PEOPLE).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace session {

struct PathStep {
    bool isIndex = false;
    long long index = 0;
    std::string key;
    bool quoted = false;  // a bracketed name: never joined with the next
};

// False (and *error set) for a malformed path.
bool ParsePath(std::string_view path, std::vector<PathStep>* steps, std::string* error);
// The value at the path, or none when some step is missing.
eng::Json Lookup(const eng::Json& root, const std::vector<PathStep>& steps);

// A script word as a value: JSON when it reads as JSON, a text otherwise.
eng::Json ParseValue(std::string_view word);

bool IsOperator(std::string_view op);
// Whether `actual OP expected` holds; false with *error set when the
// operator does not apply to these values (< between texts).
bool Compare(const eng::Json& actual, std::string_view op, const eng::Json& expected, std::string* error);

}  // namespace session
