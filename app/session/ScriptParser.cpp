/*
 * Splits script text into numbered lines of words and converts single words to text or numbers.
 * ReadScript cuts the text at line ends and passes each line to SplitWords, which keeps quotes and
 * backslashes in the words. Unquote removes them later, when a command wants the bare text.
 */
#include "app/session/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace session {

bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error) {
    words->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The cast matters for bytes above 127, since isspace must not be given a negative char.
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        // Tested only where a word begins, so a#b stays one word.
        if (c == '#') break;
        std::string word;
        bool quoted = false;
        while (i < line.size()) {
            char ch = line[i];
            if (!quoted && std::isspace(static_cast<unsigned char>(ch))) break;
            // A quote may open in the middle of a word: a"b c"d is a single word.
            if (ch == '"') quoted = !quoted;
            // Takes the escaped character along unseen, so \" does not close the quote. The
            // backslash stays in the word for Unquote.
            if (quoted && ch == '\\' && i + 1 < line.size()) {
                word += ch;
                ++i;
                ch = line[i];
            }
            word += ch;
            ++i;
        }
        if (quoted) {
            *error = "the quote of " + word + " is not closed";
            return false;
        }
        words->push_back(std::move(word));
    }
    return true;
}

std::vector<ScriptLine> ReadScript(std::string_view text, std::vector<ScriptError>* errors) {
    std::vector<ScriptLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines are counted too, which keeps the numbers in step with the
        // script.
        ++number;
        ScriptLine parsed;
        parsed.number = number;
        std::string error;
        if (!SplitWords(line, &parsed.words, &error)) {
            errors->push_back({number, error});
        } else if (!parsed.words.empty()) {
            lines.push_back(std::move(parsed));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::string Unquote(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::string(word);
    std::string out;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        // The bound on i + 2 keeps the closing quote from being taken as escaped. A backslash
        // before any other character stays, so \n remains two characters.
        if (word[i] == '\\' && i + 2 < word.size() && (word[i + 1] == '"' || word[i + 1] == '\\')) ++i;
        out += word[i];
    }
    return out;
}

bool ParseInt(std::string_view word, long long* value) {
    if (word.empty()) return false;
    const char* first = word.data();
    // std::from_chars accepts no plus sign, so one is skipped here.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, word.data() + word.size(), *value);
    // Trailing characters fail the word, but *value may have been written by then: "12x" returns
    // false after storing 12.
    return ec == std::errc() && ptr == word.data() + word.size();
}

bool ParseFloat(std::string_view word, double* value) {
    if (word.empty()) return false;
    std::string text(word);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The finite test refuses "inf", "nan" and numbers too large for a double. *value is untouched
    // on failure.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

}  // namespace session
