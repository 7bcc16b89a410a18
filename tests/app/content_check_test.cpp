// Broken content stops the program before the run, with every problem named by file and
// field, and the shipped content starts clean.
#include "app/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/input/input_action_set.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_looks.h"
#include "engine/util/log.h"
#include "game/game_components.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// The program, headless for two frames, on the content under `contentRoot`.
engine::testing::ProgramOutcome RunOnContent(const engine::testing::TempFolder& temp,
                                             const fs::path& contentRoot) {
    // The content root goes in under the name TESSERA_CONTENT_DIR and not as an argument, while
    // the save lands in a folder of the same `temp`, beside the content copy and never inside it.
    return engine::testing::RunHeadlessProgram(
        temp, {"--data-dir", (temp / "save").string()},
        {0, {{"TESSERA_CONTENT_DIR", contentRoot.string()}}});
}

// Edits the file as plain text, so `from` must match its spacing and quotes exactly. ASSERT_NE
// returns from this helper alone: when `from` is absent the file stays as it was, the failure is
// recorded, and the calling test still goes on to run the program.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = engine::testing::ReadFileBytes(file);
    // Only the first match is changed. The indices in the expected lines, such as items[9] or
    // typeRules[6], therefore depend on which entry comes first in the shipped file.
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    engine::testing::WriteFileBytes(file, text);
}

// Each case breaks one thing in its own copy of the shipped content, starts the real program on it
// and looks for exit code 2 and the expected line in stderr.
TEST(ContentCheckTest, BrokenContentStopsTheStartNamingTheFileAndField) {
    struct Case {
        const char* name;
        // Receives the root of the copied content, never the shipped folder.
        std::function<void(const fs::path&)> breakIt;
        // Matched as a substring of stderr, so a case may give just the start of a message and
        // leave the rest of its wording open.
        const char* line;
    };
    const Case cases[] = {
        {"a map without its Floor layer",
         [](const fs::path& root) {
             // The file stays valid JSON and the layer itself remains; only the lookup by name can
             // fail.
             Replace(root / "world/rooms/prison_lobby_01.tmj", "\"name\": \"Floor\"",
                     "\"name\": \"Flor\"");
         },
         "tessera: error: world/rooms/prison_lobby_01.tmj: layers: no tile layer named "
         "\"Floor\""},
        {"an empty chapter sequence",
         [](const fs::path& root) {
             // The key is kept with an empty array, which has to be told apart from a missing key.
             engine::testing::WriteFileBytes(root / "world/chapters.json",
                                             R"({"chapterSequence": []})");
         },
         "tessera: error: world/chapters.json: chapterSequence: is empty"},
        {"more special rooms at least than at most",
         [](const fs::path& root) {
             Replace(root / "world/chapters.json", "\"minSpecialRoomsPerStage\": 1",
                     "\"minSpecialRoomsPerStage\": 3");
         },
         "tessera: error: world/chapters.json: fallbackRoomRules: minSpecialRoomsPerStage: is 3, "
         "above maxSpecialRoomsPerStage (2)"},
        {"a tileset picture that does not decode",
         [](const fs::path& root) {
             // The file still exists, so the start has to get as far as decoding it instead of
             // reporting it as not found.
             engine::testing::WriteFileBytes(root / "world/rooms/tilesets/prison.png",
                                             "not a picture");
         },
         "tessera: error: world/rooms/tilesets/prison.png: does not decode as an image"},
        {"an animator controller that is not an object",
         [](const fs::path& root) {
             engine::testing::WriteFileBytes(root / "combat/animators/Mage.json", "[]");
         },
         "tessera: error: combat/animators/Mage.json: expected an object, got array"},
        {"sprite looks without their table",
         [](const fs::path& root) {
             // An empty object passes as the right kind of value, so the complaint must be about
             // the absent `looks` key.
             engine::testing::WriteFileBytes(root / "engine/sprite_looks.json", "{}");
         },
         "tessera: error: engine/sprite_looks.json: looks: missing"},
        {"a tileset picture outside the content",
         [](const fs::path& root) {
             // From world/rooms/tilesets three steps up reach the content root, and the fourth
             // leaves it for the temp folder.
             Replace(root / "world/rooms/tilesets/prison.tsj", "\"image\": \"prison.png\"",
                     "\"image\": \"../../../../prison.png\"");
         },
         "tessera: error: world/rooms/tilesets/prison.tsj: image: "},
        {"no themes file", [](const fs::path& root) { fs::remove(root / "world/themes.json"); },
         "tessera: error: world/themes.json: file not found"},
        {"a blessing naming an attack that does not exist",
         [](const fs::path& root) {
             // Only the case of one letter differs, so this also holds attack names to an exact
             // match.
             Replace(root / "blessings/items.json", "\"attackData\": \"Bless_HandAxe\"",
                     "\"attackData\": \"Bless_Handaxe\"");
         },
         "tessera: error: blessings/items.json: categorizedItems[0].items[9].buff 'HandAxeBuff': "
         "attackData: unknown attack 'Bless_Handaxe'"},
        {"a grade list naming an attack that does not exist",
         [](const fs::path& root) {
             Replace(root / "blessings/items.json", "\"Bless_Nova_1\"", "\"Bless_Nova_9\"");
         },
         "tessera: error: blessings/items.json: categorizedItems[0].items[5].buff 'NovaBuff': "
         "novaAttacksByGrade[1]: unknown attack 'Bless_Nova_9'"},
        {"a karma upgrade whose price would shrink",
         [](const fs::path& root) {
             // Zero is the bound itself: the value must be strictly above it.
             Replace(root / "meta/karma.json", "\"costGrowth\": 1.25", "\"costGrowth\": 0");
         },
         "tessera: error: meta/karma.json: permanents[0] 'Vitality': costGrowth: is 0.000000, "
         "expected more than 0"},
        {"an empty karma ladder",
         [](const fs::path& root) {
             // The key stays and only its list is emptied, so the ladder has no steps at all.
             Replace(root / "meta/karma.json", "[10, 20, 30, 40, 50]", "[]");
         },
         "tessera: error: meta/karma.json: gradeTable: requirements: empty"},
        {"a quest reward naming no item",
         [](const fs::path& root) {
             Replace(root / "meta/quests.json", "\"HealthPotion\"", "\"HealthPoison\"");
         },
         "tessera: error: meta/quests.json: achievements[1].tiers[0].reward: param: unknown "
         "ItemIDType 'HealthPoison'"},
        {"a library slot naming a clip no recipe makes",
         [](const fs::path& root) {
             // The slot and the recipes live in different files, so this fault shows only when the
             // two are compared.
             Replace(root / "audio/libraries.json", "\"defaultBGM\": \"BGM_Default\"",
                     "\"defaultBGM\": \"BGM_Defualt\"");
         },
         "tessera: error: audio/libraries.json: music: defaultBGM: no recipe makes the clip "
         "'BGM_Defualt'"},
        {"a recipe with an unknown wave",
         [](const fs::path& root) {
             Replace(root / "audio/recipes/obstacles.json", "\"wave\": \"noise\"",
                     "\"wave\": \"hiss\"");
         },
         "tessera: error: audio/recipes/obstacles.json: clips[0] 'PotBreak': voices[0]: wave: "
         "unknown wave \"hiss\""},
        {"a stage map rule for a stage kind that does not exist",
         [](const fs::path& root) {
             Replace(root / "presentation/stage_visuals.json", "\"type\": \"Boss\"",
                     "\"type\": \"Dragon\"");
         },
         "tessera: error: presentation/stage_visuals.json: typeRules[6].type"},
        {"an effect sound without its recipe",
         [](const fs::path& root) {
             Replace(root / "core/effects.json", "\"soundEffect\": \"Heal\"",
                     "\"soundEffect\": \"Heel\"");
         },
         "tessera: error: core/effects.json: effect 1005 'Heal': soundEffect: no recipe makes the "
         "clip 'Heel'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case keeps one break from leaking into the next.
        engine::testing::TempFolder temp;
        const fs::path root = temp / "content";
        // Without the recursive option the subfolders, where all the edited files lie, would not
        // be copied.
        fs::copy(TESSERA_DATA_DIR, root, fs::copy_options::recursive);
        c.breakIt(root);
        engine::testing::ProgramOutcome outcome = RunOnContent(temp, root);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_NE(outcome.err.find(c.line), std::string::npos) << outcome.err;
        // One line for the missing themes, not one per tile the run would have placed.
        EXPECT_EQ(outcome.err.find("prefab null"), std::string::npos);
    }
}

// Runs the loading steps inside the test process instead of starting the program, and counts
// warnings as failures along with errors.
TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    // Some loaders log their warnings without a report: the log holds none either.
    engine::LogCapture log(engine::LogCapture::Silent);
    // Declared outside the block below because the runtime is built on it and must be destroyed
    // first.
    engine::NullPlatform platform;
    engine::Application::SetContentRoot(TESSERA_DATA_DIR);
    // Outlives the runtime, so its lines can still be read after the block ends.
    engine::ContentReport report;
    {
        const fs::path root = TESSERA_DATA_DIR;
        auto actions = engine::InputActionSet::Load(root / "engine/input_actions.json");
        // The streamed message is evaluated only when the check fails, so error() is not called on
        // a successful load.
        EXPECT_TRUE(actions.ok()) << actions.error().message;
        auto looks = engine::SpriteLooks::Load(root / "engine/sprite_looks.json");
        EXPECT_TRUE(looks.ok()) << looks.error().message;
        engine::Runtime runtime(platform);
        // Component types are registered before the scene, and CheckContent comes last on the same
        // runtime; the scene and the check write to one report.
        engine::ComponentFactory& components = runtime.Service<PrefabLibrary>().factory();
        RegisterGameComponents(components);
        EXPECT_TRUE(RegisterGameScene(runtime, report));
        CheckContent(runtime, TESSERA_DATA_DIR, report);
    }
    // Undoes the content root set above, for later tests in this process, and waits until the
    // runtime is gone.
    engine::Application::Reset();
    // ADD_FAILURE does not stop the test, so one run lists every problem.
    for (const std::string& line : report.errors)
        ADD_FAILURE() << line;
    for (const std::string& line : report.warnings)
        ADD_FAILURE() << line;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning || entry.level == engine::LogLevel::Error)
            ADD_FAILURE() << entry.message;
}

}  // namespace
}  // namespace tessera
