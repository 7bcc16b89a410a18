/*
 * Compares names without regard to ASCII case and turns arbitrary bytes from files into short
 * excerpts for messages.
 */
#include "engine/util/text.h"

#include <algorithm>

namespace engine {

namespace {
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
    size_t end = std::min(text.size(), maxBytes);
    // text[end] is the first byte left out. While it is a continuation byte the cut would split a
    // character, so with a three-byte character at 63 to 65 and maxBytes 64, end moves back to 63.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string out;
    out.reserve(end + 24);
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
    }
    if (end < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string Quoted(std::string_view text, size_t maxBytes) {
    return "'" + Excerpt(text, maxBytes) + "'";
}

}  // namespace engine
