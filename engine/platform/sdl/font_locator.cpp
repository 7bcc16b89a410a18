/*
 * Finds one font file per role by building an ordered list of paths and taking the first that
 * exists. The override folder, read once from the environment, goes ahead of the system folders
 * for each role. A role without a match yields an empty path and does not affect the others.
 */
#include "engine/platform/sdl/font_locator.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMainFileNames[] = {"DejaVuSans.ttf"};
constexpr std::string_view kMainSystemDirs[] = {
    "/usr/share/fonts/truetype/dejavu",    // Debian, Ubuntu
    "/usr/share/fonts/dejavu-sans-fonts",  // Fedora
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/TTF",  // Arch
    "/usr/local/share/fonts",
};

// Gothic (sans) faces first: they sit best next to DejaVu Sans.
constexpr std::string_view kHangulFileNames[] = {
    "NanumGothic.ttf",       "NanumBarunGothic.ttf",  "NanumSquareR.ttf",
    "NanumSquareRoundR.ttf", "NanumGothicCoding.ttf", "NanumMyeongjo.ttf",
};
constexpr std::string_view kHangulSystemDirs[] = {
    "/usr/share/fonts/truetype/nanum",  // Debian, Ubuntu
    "/usr/share/fonts/naver-nanum",     // Fedora
    "/usr/share/fonts/nanum",
    "/usr/share/fonts/TTF",  // Arch
    "/usr/local/share/fonts",
};

constexpr std::string_view kJapaneseFileNames[] = {"ipag.ttf", "ipagp.ttf"};
constexpr std::string_view kJapaneseSystemDirs[] = {
    "/usr/share/fonts/opentype/ipafont-gothic",  // Debian, Ubuntu
    "/usr/share/fonts/ipa-gothic",
    "/usr/local/share/fonts",
};
constexpr std::string_view kChineseFileNames[] = {"wqy-microhei.ttc"};
constexpr std::string_view kChineseSystemDirs[] = {
    "/usr/share/fonts/truetype/wqy",  // Debian, Ubuntu
    "/usr/share/fonts/wqy-microhei",
    "/usr/local/share/fonts",
};

// Keeps the order of fileNames, which makes that order the preference within one folder.
void AddAll(std::vector<fs::path>& out, const fs::path& dir,
            std::span<const std::string_view> fileNames) {
    for (std::string_view name : fileNames)
        out.push_back(dir / name);
}

}  // namespace

std::vector<fs::path> FontLocator::Candidates(Role role, const char* overrideDir) {
    // The spans start out on the main font's tables, so Role::Main needs no assignment. They view
    // constant arrays that live as long as the program.
    std::span<const std::string_view> names = kMainFileNames;
    std::span<const std::string_view> dirs = kMainSystemDirs;
    switch (role) {
        case Role::Main:
            break;
        case Role::Hangul:
            names = kHangulFileNames;
            dirs = kHangulSystemDirs;
            break;
        case Role::Japanese:
            names = kJapaneseFileNames;
            dirs = kJapaneseSystemDirs;
            break;
        case Role::Chinese:
            names = kChineseFileNames;
            dirs = kChineseSystemDirs;
            break;
    }

    std::vector<fs::path> candidates;
    // An empty override has to be skipped: joined to a file name it would give a bare relative
    // path, searched in the current directory.
    if (overrideDir != nullptr && *overrideDir != '\0') AddAll(candidates, overrideDir, names);
    // Folders outrank file names: the last Hangul name in the first folder is tried before the
    // first name in the second. Hangul gives 5 folders times 6 names, 30 paths, or 36 with an
    // override.
    for (std::string_view dir : dirs)
        AddAll(candidates, fs::path(dir), names);
    return candidates;
}

fs::path FontLocator::FirstExisting(std::span<const fs::path> candidates) {
    for (const fs::path& candidate : candidates) {
        // With the error_code overload, a missing or unreadable folder counts as no match instead
        // of throwing.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

FontLocator::Found FontLocator::Locate() {
    const char* overrideDir = std::getenv("TESSERA_FONT_DIR");
    // The order of these initialisers must follow the field order of Found.
    return {FirstExisting(Candidates(Role::Main, overrideDir)),
            FirstExisting(Candidates(Role::Hangul, overrideDir)),
            FirstExisting(Candidates(Role::Japanese, overrideDir)),
            FirstExisting(Candidates(Role::Chinese, overrideDir))};
}

}  // namespace engine
