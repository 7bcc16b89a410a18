#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Finds the system fonts text is drawn with: DejaVu Sans for Latin text and a Nanum font
// for Hangul. The folder in $TESSERA_FONT_DIR, when set, is searched first (by the same
// file names), so a machine without the packages can still point at copies.
class FontLocator {
  public:
    enum class Role { Main, Hangul };

    struct Found {
        std::filesystem::path main;    // empty when none exists
        std::filesystem::path hangul;  // empty when none exists
    };

    // Paths tried for `role`, best first. `overrideDir` may be null or empty.
    static std::vector<std::filesystem::path> Candidates(Role role, const char* overrideDir);
    // The first candidate that is an existing regular file, or an empty path.
    static std::filesystem::path FirstExisting(std::span<const std::filesystem::path> candidates);
    // Both roles, reading $TESSERA_FONT_DIR.
    static Found Locate();
};

}  // namespace engine
