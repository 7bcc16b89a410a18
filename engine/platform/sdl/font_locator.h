#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Finds the system fonts text is drawn with: DejaVu Sans for Latin text, a Nanum font for
// Hangul, IPA Gothic for kana and WenQuanYi Micro Hei for Chinese (the last two are what
// a line no other face draws whole falls back to). The folder in $TESSERA_FONT_DIR, when set, is
// searched first (by the same file names), so a machine without the packages can still point at
// copies.
class FontLocator {
  public:
    enum class Role { Main, Hangul, Japanese, Chinese };

    struct Found {
        std::filesystem::path main;    // empty when none exists
        std::filesystem::path hangul;  // empty when none exists
        std::filesystem::path japanese;
        std::filesystem::path chinese;
    };

    // Paths tried for `role`, best first. `overrideDir` may be null or empty.
    static std::vector<std::filesystem::path> Candidates(Role role, const char* overrideDir);
    // The first candidate that is an existing regular file, or an empty path.
    static std::filesystem::path FirstExisting(std::span<const std::filesystem::path> candidates);
    // Every role, reading $TESSERA_FONT_DIR.
    static Found Locate();
};

}  // namespace engine
