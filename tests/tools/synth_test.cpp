/*
 * Checks the sound synthesiser from its hash function up to the shipped recipes. The digest tests
 * come first because the recipe test relies on Sha256Hex to compare rendered clips with a
 * checked-in list. The remaining tests build small recipes in memory to pin sample counts, and
 * write broken ones to a scratch folder to pin the exact error text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/synth/recipe.h"
#include "tools/synth/sha256.h"

namespace synth {
namespace {

const std::filesystem::path kRecipes =
    std::filesystem::path(TESSERA_DATA_DIR) / "audio" / "recipes";

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding takes a second block.
    EXPECT_EQ(Sha256Hex(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(SynthTest, EveryRecipeRendersTheSameBytesTwiceAndMatchesItsCheckedInHash) {
    auto recipes = LoadRecipeFolder(kRecipes);
    ASSERT_TRUE(recipes) << recipes.error().message;
    std::map<std::string, std::string> expected;
    std::ifstream list(kRecipes / "clips.sha256");
    ASSERT_TRUE(list) << "no clips.sha256 beside the recipes";
    for (std::string hash, file; list >> hash >> file;)
        expected[file] = hash;
    // Equal counts catch a listed clip that has no recipe, which the loop over the recipes would
    // never look up.
    EXPECT_EQ(expected.size(), recipes.value().size()) << "clips.sha256 lists other clips";
    for (const Recipe& recipe : recipes.value()) {
        std::vector<uint8_t> first = RenderWav(recipe), second = RenderWav(recipe);
        EXPECT_EQ(first, second) << recipe.name;
        // A recipe absent from the list gets an empty string from operator[], which no digest
        // equals, so it fails here too.
        EXPECT_EQ(Sha256Hex(first), expected[recipe.name + ".wav"]) << recipe.name;
    }
}

TEST(SynthTest, EffectsAreMonoAndMusicLoopsAt22050HzForTheirSteps) {
    Recipe effect;
    effect.seconds = 0.5;
    effect.voices.push_back({});
    std::vector<uint8_t> wav = RenderWav(effect);
    // A 44-byte header, then 0.5 s at 22050 Hz = 11025 samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 2 * 11025);
    EXPECT_EQ(wav[22], 1);  // one channel
    Recipe music;
    music.music = true;
    music.tempo = 120;
    music.stepsPerBeat = 2;
    music.tracks.push_back({});
    // At 120 beats a minute a beat lasts 0.5 s, and two steps per beat make 0.25 s each. Four
    // steps last one second, hence 22050 samples.
    music.tracks[0].steps = {"A4", "-", ".", "C5"};  // four quarter-second steps
    std::vector<int16_t> loop = Render(music);
    EXPECT_EQ(loop.size(), 22050u);
    // A step is about 5512 samples, so this index lies half a step into the second one, the "-".
    EXPECT_EQ(loop[5512 + 2756], 0);  // well inside the rest, past the release
}

TEST(SynthTest, BadRecipesNameTheFileClipAndField) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"clips": [{"name": "A", "voices": [{"wave": "hum"}]}]})",
         "bad.json: clips[0] 'A': voices[0]: wave: unknown wave \"hum\" (sine, square, triangle, "
         "saw, noise)"},
        {R"({"clips": [{"name": "B", "music": true, "tracks": [{"notes": "C4 H4"}]}]})",
         "bad.json: clips[0] 'B': tracks[0]: notes: bad note 'H4'"},
        {R"({"clips": [{"name": "C", "seconds": 99, "voices": [{}]}]})",
         "bad.json: clips[0] 'C': seconds: 99 is outside 0.01..10"},
        {R"({"clips": [{"voices": [{}]}]})", "bad.json: clips[0]: name: missing"},
        {R"({"clip": []})", "bad.json: clips: missing list"},
    };
    engine::testing::TempFolder folder;
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the loader sees the full
        // text; each case overwrites the one before.
        std::ofstream(folder.Path() / "bad.json") << c.text;
        auto loaded = LoadRecipes(folder.Path() / "bad.json");
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.error().message, c.message);
    }
}

}  // namespace
}  // namespace synth
