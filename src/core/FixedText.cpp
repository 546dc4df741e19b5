/*
 * Trims fixed-width record text, taking blanks and NUL bytes alike as padding.
 */
#include "core/FixedText.h"

namespace {
bool IsPad(char c) {
    return c == ' ' || c == '\0';
}
} // namespace

std::string_view TrimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsPad(s[b]))
        ++b;
    // Stopping at b means text of padding alone gives an empty view instead of running past the
    // start.
    while (e > b && IsPad(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsPad(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

bool IsBlankText(std::string_view s) {
    for (char c : s)
        if (!IsPad(c)) return false;
    return true;
}
