#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/pixel_art.h"
#include "engine/platform/sdl/sdl_image_check.h"
#include "engine/render/sprite_sheet.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

// The art the build drew from data/art: each sheet gives art to a sprite the content uses
// and decodes as a picture with room for every frame it lists. Which sprites still draw
// their procedural look is reported, not failed: that list shrinks as the art grows.
TEST(PixelArt, EverySheetBelongsToASpriteOfTheContentAndDecodes) {
    auto sheets = engine::SpriteSheets::Load(ArtFolder());
    ASSERT_TRUE(sheets.ok()) << sheets.error().message;
    EXPECT_FALSE(sheets.value().empty());
    const std::vector<std::string> named = SpriteNamesInContent(TESSERA_DATA_DIR);
    ASSERT_FALSE(named.empty());
    for (const auto& [look, sheet] : sheets.value().sheets()) {
        SCOPED_TRACE(look);
        EXPECT_TRUE(std::binary_search(named.begin(), named.end(), look))
            << "no content file names the sprite '" << look << "'";
        EXPECT_EQ(engine::ImageDecodeProblem(sheet.image), "");
    }
    std::vector<std::string> without;
    for (const std::string& name : named)
        if (!sheets.value().Find(name)) without.push_back(name);
    std::cout << (named.size() - without.size()) << " of " << named.size()
              << " sprites have art; without:";
    for (const std::string& name : without)
        std::cout << " " << name;
    std::cout << "\n";
}

// The shipped game draws no placeholder: every sprite a content file names has pixel art.
TEST(PixelArt, EveryLookTheContentNamesHasArt) {
    auto sheets = engine::SpriteSheets::Load(ArtFolder());
    ASSERT_TRUE(sheets.ok()) << sheets.error().message;
    const std::vector<std::string> named = SpriteNamesInContent(TESSERA_DATA_DIR);
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named)
        EXPECT_NE(sheets.value().Find(name), nullptr)
            << "the sprite '" << name << "' has no pixel art under data/art";
}

// The states an animator holds a look in have their own strips: a chest's open lid, the
// boss's charge, jump and vanish. A strip that plays once holds its last frame.
TEST(PixelArt, AnimatedLooksHaveAStripForTheStatesTheyShow) {
    auto sheets = engine::SpriteSheets::Load(ArtFolder());
    ASSERT_TRUE(sheets.ok()) << sheets.error().message;
    struct Case {
        const char* look;
        const char* state;
        const char* strip;
        bool loop;
    };
    for (const Case& c : std::vector<Case>{{"Chest_Prison", "Open", "open", false},
                                           {"Chest_Prison_Gold", "Open", "open", false},
                                           {"Enemy_KingSlime", "Dash", "dash", true},
                                           {"Enemy_KingSlime", "JumpUp", "jump", false},
                                           {"Enemy_KingSlime", "Disappear", "vanish", false}}) {
        SCOPED_TRACE(std::string(c.look) + " " + c.state);
        const engine::SpriteSheet* sheet = sheets.value().Find(c.look);
        ASSERT_NE(sheet, nullptr);
        const engine::SheetStrip* strip = sheet->StripForState(c.state);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->name, c.strip);
        EXPECT_EQ(strip->loop, c.loop);
    }
}

TEST(PixelArt, TheContactSheetIsAPictureOfEverySheet) {
    engine::testing::TempFolder temp;
    std::ostringstream err;
    EXPECT_EQ(WriteContactSheet(ArtFolder(), temp / "contact.png", err), 0) << err.str();
    EXPECT_EQ(engine::ImageDecodeProblem(temp / "contact.png"), "");
    EXPECT_EQ(WriteContactSheet(temp / "none", temp / "other.png", err), 1);
    EXPECT_NE(err.str().find("art.json"), std::string::npos) << err.str();
}

TEST(PixelArt, TheArtCommandNeedsItsContactSheet) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"art", "--contact-sheet", "sheet.png"}, ""},
             {{"art"}, "art needs --contact-sheet FILE"},
             {{"--contact-sheet", "sheet.png"}, "--contact-sheet belongs to the art command"},
         }) {
        ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.command, "art");
            EXPECT_EQ(parsed.options.contactSheet, std::filesystem::path("sheet.png"));
        }
    }
}

}  // namespace
}  // namespace tessera
