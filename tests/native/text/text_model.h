// Plain-string models of the decimal texts, shared by the tests and the
// fuzz target: what a reader takes from a text, and how grouping looks.
#ifndef TESTS_TEXT_MODEL_H
#define TESTS_TEXT_MODEL_H

#include <string>

// The digits a reader takes from text: after leading white space, each digit
// and the separators ",", ":" and " " directly behind it, up to anything
// else.  Empty when the text does not start with a number.
inline std::string DigitStream(const std::string &text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13)))
        i++;
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        digits += text[i++];
        while (i < text.size() && (text[i] == ',' || text[i] == ':' || text[i] == ' '))
            i++;
    }
    return digits;
}

// plain, a decimal text without leading zeros, with sep between groups of
// three counted from the right.
inline std::string Group(const std::string &plain, const std::string &sep) {
    std::string out;
    for (size_t i = 0; i < plain.size(); i++) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += sep;
        out += plain[i];
    }
    return out;
}

#endif
