/*
 * Checks how chapter definitions are read from JSON, both from the shipped file and from text
 * written in the tests. Parsing yields a result that holds either the content, a chapter sequence
 * plus fallbacks, or an error with one message. The tests cover default values, overrides,
 * explicit nulls and the exact wording of errors, which lead from the file name through the path
 * in the document to the field.
 */
#include "world/chapter/chapter_definitions_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The shipped file holds the Prison chapter with the built-in defaults.
TEST(ChapterDefinitionsFileTest, ShippedFileHoldsThePrisonChapter) {
    auto content =
        LoadChapterDefinitions(std::filesystem::path(TESSERA_DATA_DIR) / kChapterDefinitionsFile);
    // value() is used only after this fatal check, which prints the loader's message when the
    // shipped file does not parse.
    ASSERT_TRUE(content.ok()) << content.error().message;
    ASSERT_EQ(content.value().chapterSequence.size(), 1u);
    // Compares the whole definition, so changing a default in code without the file, or the other
    // way round, fails here.
    EXPECT_EQ(content.value().chapterSequence[0], LinearChapterDefinition{});
    EXPECT_EQ(content.value().fallbacks.stagesPerChapter, 10);
    EXPECT_EQ(content.value().fallbacks.floorsPerStage, 10);
    EXPECT_EQ(content.value().fallbacks.roomRules, LinearStageRoomRules::CreateDefault());
}

TEST(ChapterDefinitionsFileTest, ReadsOverridesAndUnsetRules) {
    // Mixes the three ways to treat room rules: null leaves them unset, an object sets them, and
    // an object with some fields keeps the defaults for the others. The second argument is the
    // name used in messages; no file of that name is opened.
    auto content = ParseChapterDefinitions(R"({
        "fallbackRoomRules": null,
        "chapterSequence": [
            {"chapterType": "Library", "stagesPerChapter": 3, "roomRules": null,
             "stageFloorOverrides": [{"stageType": "Boss", "floorCount": 5}]},
            {"chapterType": "Sewer", "roomRules": {"specialRoomPool": ["Pot"],
                                                   "secretCombatChance": 0}}
        ]})",
                                           "test.json");
    ASSERT_TRUE(content.ok()) << content.error().message;
    const auto& sequence = content.value().chapterSequence;
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(sequence[0].chapterType, ChapterType::Library);
    EXPECT_EQ(sequence[0].stagesPerChapter, 3);
    // Null must stay distinct from a default rule set, because an unset value is what lets the
    // fallbacks apply.
    EXPECT_FALSE(sequence[0].roomRules.has_value());
    ASSERT_EQ(sequence[0].stageFloorOverrides.size(), 1u);
    EXPECT_EQ(sequence[0].stageFloorOverrides[0].stageType, StageType::Boss);
    EXPECT_EQ(sequence[0].stageFloorOverrides[0].floorCount, 5);
    ASSERT_TRUE(sequence[1].roomRules.has_value());
    EXPECT_EQ(sequence[1].roomRules->specialRoomPool, std::vector<RoomType>{RoomType::Pot});
    EXPECT_EQ(sequence[1].roomRules->secretCombatChance, 0.0f);
    // The JSON does not mention combatRoom, so this is the default surviving a partly filled
    // object.
    EXPECT_EQ(sequence[1].roomRules->combatRoom, RoomType::CombatNoSecret);
    EXPECT_FALSE(content.value().fallbacks.roomRules.has_value());
}

TEST(ChapterDefinitionsFileTest, BadFieldsFailNamingFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions in messages count from zero: in [{}, {"stagesPerChapter": "ten"}] the bad entry is
    // chapterSequence[1]. Nested objects extend the path with a dot, as in
    // chapterSequence[0].roomRules, before the field and the reason.
    const Case cases[] = {
        {"[]", "chapters.json: expected an object, got array"},
        {R"({"chapterSequence": {}})",
         "chapters.json: chapterSequence: expected array, got object"},
        {R"({"chapterSequence": [{"chapterType": "Dungeon"}]})",
         "chapters.json: chapterSequence[0]: chapterType: unknown ChapterType 'Dungeon'"},
        {R"({"chapterSequence": [{}, {"stagesPerChapter": "ten"}]})",
         "chapters.json: chapterSequence[1]: stagesPerChapter: expected integer, got string"},
        {R"({"chapterSequence": [{"roomRules": {"specialRoomPool": ["Shop", "Spa"]}}]})",
         "chapters.json: chapterSequence[0].roomRules: specialRoomPool[1]: unknown RoomType "
         "'Spa'"},
        {R"({"fallbackRoomRules": {"secretCombatChance": 1.5}, "chapterSequence": [{}]})",
         "chapters.json: fallbackRoomRules: secretCombatChance: is 1.5, expected 0 to 1"},
        {R"({"chapterSequence": [{"stageFloorOverrides": [{"stageType": 6}]}]})",
         "chapters.json: chapterSequence[0].stageFloorOverrides[0]: stageType: expected a name "
         "of StageType, got integer"},
        {R"({"chapterSequence": [{"floorsPerStage": 4}]})",
         "chapters.json: chapterSequence[0]: floorsPerStage: unknown field"},
        // A run visits at least one chapter, and a stage's room counts must leave room for one.
        {R"({"chapterSequence": []})",
         "chapters.json: chapterSequence: is empty; a run visits at least one chapter"},
        {"{}", "chapters.json: chapterSequence: missing (required)"},
        {R"({"fallbackRoomRules": {"minSpecialRoomsPerStage": 3, "maxSpecialRoomsPerStage": 2},
             "chapterSequence": [{}]})",
         "chapters.json: fallbackRoomRules: minSpecialRoomsPerStage: is 3, above "
         "maxSpecialRoomsPerStage (2)"},
    };
    for (const Case& c : cases) {
        auto content = ParseChapterDefinitions(c.text, "chapters.json");
        // Prints the JSON text, since the cases have no names of their own.
        ASSERT_FALSE(content.ok()) << c.text;
        EXPECT_EQ(content.error().message, c.message);
    }
    auto malformed = ParseChapterDefinitions("{", "chapters.json");
    ASSERT_FALSE(malformed.ok());
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // JSON parser's own wording free to vary.
    EXPECT_EQ(malformed.error().message.rfind("chapters.json: ", 0), 0u);
    auto missing = LoadChapterDefinitions("/nonexistent/chapters.json");
    ASSERT_FALSE(missing.ok());
    // An unreadable file is reported under the full path it was asked for, with no field.
    EXPECT_EQ(missing.error().message, "/nonexistent/chapters.json: cannot be read");
}

}  // namespace
