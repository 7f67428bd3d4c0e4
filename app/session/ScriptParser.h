#pragma once
// Reading a session script: one command per line, words separated by white
// space, "#" starting a comment (at the start of a word, outside quotes).
// A word in double quotes may hold spaces; it keeps its quotes, so a value
// can tell "1" (a text) from 1 (a number), and Unquote gives the bare text.
#include <string>
#include <string_view>
#include <vector>

namespace session {

struct ScriptLine {
    int number = 0;                  // 1-based line in the script file
    std::vector<std::string> words;  // words[0] is the command
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The words of one line; false (and *error set) for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error);

// Every non-empty line of a script text, with its number. Lines that cannot
// be split are reported in *errors and left out.
std::vector<ScriptLine> ReadScript(std::string_view text, std::vector<ScriptError>* errors);

// A word without its double quotes and with \" and \\ undone; other words as
// they are.
std::string Unquote(std::string_view word);

// Number words: the whole word must be the number.
bool ParseInt(std::string_view word, long long* value);
bool ParseFloat(std::string_view word, double* value);

}  // namespace session
