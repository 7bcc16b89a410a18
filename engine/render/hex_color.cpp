/*
 * Converts between hex colour text and Color, one byte per channel. Parsing checks the length and
 * the leading '#' before it reads digit pairs, and one bad digit rejects the whole text. Writing
 * leaves out an alpha of 255, which parsing fills in again.
 */
#include "engine/render/hex_color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads both characters unchecked, so the caller must pass two; "fF" gives 15 * 16 + 15 = 255.
std::optional<uint8_t> Byte(std::string_view two) {
    int high = HexDigit(two[0]);
    int low = HexDigit(two[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<uint8_t>(high * 16 + low);
}

int ToByte(float component) {
    // Clamping keeps the result in 0..255, so ToHexColor's digit lookups stay in range; 0.5
    // becomes 127.5 and rounds to 128.
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Seven characters give i = 0 to 2 and leave alpha at 255; nine also give i = 3, which
    // overwrites it.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto byte = Byte(text.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        bytes[i] = *byte;
    }
    return Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string ToHexColor(Color color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    int parts[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Tests the rounded byte, so an alpha of 0.999 also counts as opaque.
    int count = parts[3] == 255 ? 3 : 4;
    std::string out = "#";
    for (int i = 0; i < count; ++i) {
        out += kDigits[parts[i] >> 4];
        out += kDigits[parts[i] & 15];
    }
    return out;
}

}  // namespace engine
