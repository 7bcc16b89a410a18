/*
 * Checks ParseCommandLine by itself, without starting a run. Its result pairs the options with an
 * error text, and an empty text means the line was accepted. One test reads the values back from
 * accepted lines; the other compares the full message of refused ones, so a change of wording has
 * to be made here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(CommandLineTest, UnderstandsTheRunOptions) {
    auto parsed = ParseCommandLine({"--headless", "--frames", "10", "--seed", "42", "--data-dir",
                                    "/tmp/x", "--log", "run.log", "--screenshot", "out.png"});
    // Stops on an error, since the option values are worth checking only for an accepted line.
    ASSERT_EQ(parsed.error, "");
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.logFile, std::filesystem::path("run.log"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));

    auto floor = ParseCommandLine({"--headless", "--floor", "3"});
    ASSERT_EQ(floor.error, "");
    EXPECT_EQ(floor.options.floor, 3);

    // The checker option takes two values, and the option after them must still be read as one of
    // its own.
    auto ads =
        ParseCommandLine({"--ads-check", "Interstitial", "GameoverInterstitial", "--ads-show"});
    ASSERT_EQ(ads.error, "");
    // Checked with ASSERT because the next lines dereference it, and it is empty unless the option
    // was given.
    ASSERT_TRUE(ads.options.adsCheck);
    EXPECT_EQ(ads.options.adsCheck->format, "Interstitial");
    EXPECT_EQ(ads.options.adsCheck->placement, "GameoverInterstitial");
    EXPECT_TRUE(ads.options.adsShow);

    auto seconds = ParseCommandLine({"--headless", "--seconds", "2.5"});
    ASSERT_EQ(seconds.error, "");
    // 2.5 has an exact binary form, so parsing loses nothing.
    EXPECT_DOUBLE_EQ(*seconds.options.seconds, 2.5);
}

TEST(CommandLineTest, RejectsUnknownAndMalformedOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Some rows sit on a boundary. 1e999 is beyond the largest double, about 1.8e308, and must not
    // pass as infinity; 4294967296 is 2^32, one above the largest seed. "--headless" after
    // "--data-dir" is not taken as the folder, and "--rolls" after "loot" is not taken as the
    // table, while "-3" after "--frames" is read as a value and refused for its range. Other rows
    // combine options that are valid alone but clash or need a partner.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames expects a whole number of at least 0, got 'ten'"},
        {{"--frames", "-3"}, "--frames expects a whole number of at least 0, got '-3'"},
        {{"--seconds", "1e999"}, "--seconds expects a number of at least 0, got '1e999'"},
        {{"--seed", "4294967296"},
         "--seed expects a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--screenshot", "a.png"},
         "--screenshot needs --frames or --seconds to know which frame to keep"},
        {{"--autoplay"}, "--autoplay drives headless runs; add --headless"},
        {{"--summary-json"}, "--summary-json needs a file"},
        {{"--floor"}, "--floor needs a floor number"},
        {{"--floor", "-1"}, "--floor expects a whole number of at least 0, got '-1'"},
        {{"--floor", "two"}, "--floor expects a whole number of at least 0, got 'two'"},
        {{"--floor", "1.5"}, "--floor expects a whole number of at least 0, got '1.5'"},
        {{"--headless", "--autoplay", "--replay", "a.replay"},
         "give --autoplay or --replay, not both"},
        {{"loot"}, "'loot' needs a loot table name, e.g. loot Chest_Wooden_Normal"},
        {{"loot", "--rolls", "3"}, "'loot' needs a loot table name, e.g. loot Chest_Wooden_Normal"},
        {{"loot", "Monster_Common", "--seed", "1"}, "loot needs --rolls N and --seed S"},
        {{"loot", "Monster_Common", "--rolls", "3"}, "loot needs --rolls N and --seed S"},
        {{"loot", "Monster_Common", "--rolls", "-3", "--seed", "1"},
         "--rolls expects a whole number of at least 0, got '-3'"},
        {{"--rolls", "3"}, "--rolls belongs to the loot command"},
        {{"--sign-in", "--scene", "Demo"}, "give --sign-in or --scene, not both"},
        {{"--services"}, "--services needs a file"},
        {{"--services", "s.json"}, "--services scripts the sign-in's services; add --sign-in"},
        {{"--ads-check", "Rewarded"},
         "--ads-check needs a format and a placement, e.g. Rewarded ShopMcReroll"},
        {{"--ads-check", "Video", "ShopMcReroll"},
         "--ads-check: unknown format 'Video' (Banner, Interstitial, Rewarded)"},
        {{"--ads-check", "Banner", "Lobby"},
         "--ads-check: unknown placement 'Lobby' (ShopMcReroll, ShopKarmaReroll, OptionBanner, "
         "GameoverInterstitial)"},
        {{"--ads-show"}, "--ads-show shows the checker's ad; add --ads-check"},
    };
    // EXPECT lets the remaining rows run after a mismatch; the expected text printed with a
    // failure identifies its row.
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace tessera
