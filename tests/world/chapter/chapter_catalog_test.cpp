/*
 * Pins the text form of generated chapters, one line per stage, against recorded output. The first
 * test compares whole catalogs for three seeds, so a single additional or missing random draw is
 * enough to fail it. The second passes its own chapter definitions and checks that the requested
 * chapter is the one described, then ties the content form back to the seed-only form for the
 * Prison chapter.
 */
#include "world/chapter/chapter_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Lines recorded from this generator; any change to seeding, draws or room rules shows here,
// and saved runs would regenerate different chapters.
TEST(ChapterCatalogTest, PrisonChapterMatchesRecordedLines) {
    // A chapter seed and the ten stage lines expected for it, in stage order.
    struct Case {
        uint32_t seed;
        std::vector<std::string> lines;
    };
    // A line reads: stage number, stage type, stage seed, then the rooms from floor 0 up. In "4
    // Combat 760389091 Lobby ..." stage 4 is a Combat stage with seed 760389091, and its floors 3
    // and 6 are both Blessing. Each line is written as two adjacent literals that the compiler
    // joins, so the space ending the first half is part of the text. A comma lost between two
    // lines would join them into one and shorten the list. The last seed, 4000000000, is above the
    // signed 32-bit maximum of 2147483647 and so covers the upper half of the unsigned range.
    const std::vector<Case> cases = {
        {1u,
         {
             "1 Lobby -534011720 Lobby CombatNoSecret CombatNoSecret Rest CombatWithSecret "
             "CombatNoSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "2 Combat -1002897800 Lobby CombatNoSecret CombatNoSecret Blessing CombatWithSecret "
             "CombatNoSecret Shop CombatWithSecret CombatNoSecret Boss",
             "3 Combat 1412011071 Lobby CombatWithSecret CombatNoSecret Rest CombatNoSecret "
             "CombatWithSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "4 Combat 760389091 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatNoSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "5 Combat 217468052 Lobby CombatWithSecret CombatWithSecret Blessing CombatNoSecret "
             "CombatNoSecret Shop CombatWithSecret CombatNoSecret Boss",
             "6 Combat -61497089 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
             "7 Combat -687431275 Lobby CombatNoSecret CombatNoSecret Shop CombatNoSecret "
             "CombatNoSecret Shop CombatNoSecret CombatWithSecret Boss",
             "8 Combat -1464848245 Lobby CombatNoSecret CombatNoSecret Rest CombatNoSecret "
             "CombatNoSecret Rest CombatWithSecret CombatNoSecret Boss",
             "9 Combat 607156384 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
             "10 Boss -1512368658 Lobby CombatWithSecret CombatNoSecret Rest CombatWithSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
         }},
        {12345u,
         {
             "1 Lobby -143337953 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatNoSecret Shop CombatNoSecret CombatNoSecret Boss",
             "2 Combat 1663795457 Lobby CombatWithSecret CombatNoSecret Rest CombatNoSecret "
             "CombatNoSecret Shop CombatNoSecret CombatNoSecret Boss",
             "3 Combat -1712597935 Lobby CombatNoSecret CombatNoSecret Rest CombatNoSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
             "4 Combat -356393801 Lobby CombatWithSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatWithSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "5 Combat 558810387 Lobby CombatNoSecret CombatWithSecret Shop CombatNoSecret "
             "CombatWithSecret Shop CombatNoSecret CombatNoSecret Boss",
             "6 Combat 494509052 Lobby CombatNoSecret CombatNoSecret Shop CombatNoSecret "
             "CombatNoSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "7 Combat 463814838 Lobby CombatWithSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatNoSecret Shop CombatNoSecret CombatNoSecret Boss",
             "8 Combat 289552955 Lobby CombatNoSecret CombatNoSecret Rest CombatNoSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
             "9 Combat -418954880 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatWithSecret Shop CombatNoSecret CombatNoSecret Boss",
             "10 Boss -1849199488 Lobby CombatNoSecret CombatNoSecret Rest CombatNoSecret "
             "CombatWithSecret Shop CombatNoSecret CombatNoSecret Boss",
         }},
        {4000000000u,
         {
             "1 Lobby 31272168 Lobby CombatNoSecret CombatWithSecret Blessing CombatNoSecret "
             "CombatWithSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "2 Combat 549044843 Lobby CombatNoSecret CombatNoSecret Shop CombatNoSecret "
             "CombatNoSecret Blessing CombatWithSecret CombatNoSecret Boss",
             "3 Combat -101377143 Lobby CombatNoSecret CombatNoSecret Shop CombatWithSecret "
             "CombatNoSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "4 Combat -962886655 Lobby CombatNoSecret CombatWithSecret Rest CombatWithSecret "
             "CombatNoSecret Blessing CombatNoSecret CombatNoSecret Boss",
             "5 Combat 1221334537 Lobby CombatNoSecret CombatNoSecret Blessing CombatNoSecret "
             "CombatWithSecret Rest CombatNoSecret CombatNoSecret Boss",
             "6 Combat -2146316314 Lobby CombatNoSecret CombatNoSecret Shop CombatNoSecret "
             "CombatWithSecret Rest CombatNoSecret CombatNoSecret Boss",
             "7 Combat 1277566224 Lobby CombatNoSecret CombatWithSecret Blessing CombatNoSecret "
             "CombatNoSecret Blessing CombatWithSecret CombatNoSecret Boss",
             "8 Combat -1053360294 Lobby CombatNoSecret CombatWithSecret Rest CombatNoSecret "
             "CombatNoSecret Shop CombatNoSecret CombatNoSecret Boss",
             "9 Combat -282383776 Lobby CombatNoSecret CombatWithSecret Rest CombatNoSecret "
             "CombatNoSecret Shop CombatWithSecret CombatNoSecret Boss",
             "10 Boss -729896485 Lobby CombatNoSecret CombatNoSecret Shop CombatNoSecret "
             "CombatNoSecret Rest CombatNoSecret CombatNoSecret Boss",
         }},
    };
    // Comparing whole vectors checks the number and order of the lines as well as their text; the
    // seed is printed to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(DescribeChapterCatalog(c.seed), c.lines) << c.seed;
}

// The content form reads the chapter from the given definitions, with their fallbacks.
TEST(ChapterCatalogTest, DescribesTheRequestedChapterOfTheContent) {
    ChapterCatalogContent content;
    LinearChapterDefinition library;
    // Two stages of two floors give a result short enough to write out in full, and one that
    // cannot be mistaken for the ten-stage Prison chapter.
    library.chapterType = ChapterType::Library;
    library.stagesPerChapter = 2;
    library.defaultFloorsPerStage = 2;
    // The default definition is the Prison chapter and stands first, so a lookup that ignored the
    // requested type and took the first entry would return ten lines and fail the size check.
    content.chapterSequence = {LinearChapterDefinition{}, library};

    const std::vector<std::string> lines =
        DescribeChapterCatalog(1u, content, ChapterType::Library);
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(lines.size(), 2u);
    // The seeds equal those of the first two Prison stages for seed 1. The chapter generator gives
    // one draw to each stage whatever its rooms are, so a different floor count does not move
    // them.
    EXPECT_EQ(lines[0], "1 Lobby -534011720 Lobby Boss");
    // The last stage of a chapter is the Boss stage, here already the second. With two floors only
    // the fixed first and last rooms remain, so no room is drawn.
    EXPECT_EQ(lines[1], "2 Boss -1002897800 Lobby Boss");
    // Both sides start from the default Prison definition and default fallbacks, so the form with
    // content must agree with the form without it, line for line.
    EXPECT_EQ(DescribeChapterCatalog(1u, content, ChapterType::Prison), DescribeChapterCatalog(1u));
}

}  // namespace
