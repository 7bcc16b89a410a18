#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/blessing_list.h"

namespace tessera {

// What the player or a script asked of one start of the program.
struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> replay;
    std::optional<std::string> scene;
    // Written at exit: a JSON summary of the run (see app/run_summary.h).
    std::optional<std::filesystem::path> summaryJson;
    // After boot, this many moves to the next floor, one after the other (game scene only).
    std::optional<int> floor;
    // After boot, clear the game as the end of the last chapter does (game scene only).
    bool gameClear = false;
    // Developer option: blessings confirmed onto board slots at player 0's first spawn.
    std::vector<BlessingPlacementEntry> blessings;
    // A bot plays through the input actions (headless only).
    bool autoplay = false;
    // Start on the sign-in scene and sign in as a guest (or restore the cached sign-in)
    // before the game scene; without it a headless run enters the game at once.
    bool signIn = false;
    // Scripted outcomes and delays of the local stand-ins of the outside services.
    std::optional<std::filesystem::path> servicesFile;
    // An ads checker placed in the game scene for one format and placement (names as the
    // ads write them: "Rewarded", "ShopMcReroll"), showing its ad once loaded with adsShow.
    struct AdsCheck {
        std::string format;
        std::string placement;
    };
    std::optional<AdsCheck> adsCheck;
    bool adsShow = false;
    // The language of this run by its code ("ja-JP"); the stored choice stays as it is.
    std::optional<std::string> locale;
    bool help = false;
    // A developer command instead of a run: "catalog" prints the stages a seed makes,
    // "loot" the drops of a loot table.
    std::optional<std::string> command;
    // For "loot": the table's LootTableID name and the number of rolls.
    std::string lootTable;
    std::optional<int> rolls;
    // For "art": the PNG the contact sheet of every sprite and frame is written to.
    std::optional<std::filesystem::path> contactSheet;
};

struct ParsedCommandLine {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace tessera
