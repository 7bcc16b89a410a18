/*
 * Checks how a chapter seed becomes stages and rooms. One generator, seeded for the chapter, hands
 * each stage its own seed, and a second generator started from that seed draws the stage's rooms.
 * Several tests run a reference generator beside the code and compare draws, so they fix the
 * number and order of draws and not just the outcome. Others cover floor counts, the replacement
 * of unsuitable combat rooms and the shuffle.
 */
#include "world/chapter/chapter_generation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using R = RoomType;

// Covers the two rooms the default rules choose for fighting floors; plain Combat is not counted.
bool IsFight(RoomType room) {
    return room == R::CombatNoSecret || room == R::CombatWithSecret;
}

TEST(ChapterGenerationTest, SameSeedGivesTheSameChapterAndSeedZeroReadsAsOne) {
    const LinearChapterDefinition prison;
    const ChapterFallbacks fallbacks;
    const auto first = GenerateChapterStagesWithSeeds(prison, 424242, fallbacks);
    const auto again = GenerateChapterStagesWithSeeds(prison, 424242, fallbacks);
    ASSERT_EQ(first.size(), 10u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].stage, again[i].stage);
        EXPECT_EQ(first[i].stageSeed, again[i].stageSeed);
    }
    // Neighbouring seeds must already differ in the first stage.
    EXPECT_NE(GenerateChapterStagesWithSeeds(prison, 424243, fallbacks)[0].stageSeed,
              first[0].stageSeed);

    const auto zero = GenerateChapterStagesWithSeeds(prison, 0, fallbacks);
    const auto one = GenerateChapterStagesWithSeeds(prison, 1, fallbacks);
    for (size_t i = 0; i < zero.size(); ++i)
        EXPECT_EQ(zero[i].stage, one[i].stage);
}

// Each stage's rooms come from its own seed alone, drawn from the chapter generator.
TEST(ChapterGenerationTest, StagesFollowTheChapterGeneratorAndTheDefaultPattern) {
    const LinearChapterDefinition prison;
    const ChapterFallbacks fallbacks;
    const auto stages = GenerateChapterStagesWithSeeds(prison, -31337, fallbacks);

    // Replays the chapter's draws. It must be called exactly once per stage, in stage order,
    // because a skipped or additional draw shifts the seeds of the stages after it.
    SubtractiveRandom chapter(-31337);
    for (size_t i = 0; i < stages.size(); ++i) {
        const StageData& stage = stages[i].stage;
        EXPECT_EQ(stage.stageNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(stages[i].stageSeed, chapter.NextRange(std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
        // The first stage is tested before the last, so a chapter with a single stage is a Lobby
        // stage and not a Boss stage.
        const StageType expectedType = i == 0                   ? StageType::Lobby
                                       : i == stages.size() - 1 ? StageType::Boss
                                                                : StageType::Combat;
        EXPECT_EQ(stage.stageType, expectedType);

        // Starts afresh from the stage seed, so equality below shows that the rooms depend on
        // nothing drawn for earlier stages.
        SubtractiveRandom own(stages[i].stageSeed);
        EXPECT_EQ(stage.roomSequence, BuildRoomSequence(prison, stage.stageType, fallbacks, own));

        ASSERT_EQ(stage.roomSequence.size(), 10u);
        EXPECT_EQ(stage.roomSequence.front(), R::Lobby);
        EXPECT_EQ(stage.roomSequence.back(), R::Boss);
        // Floors 0 and 9 are fixed, so the pattern is checked on 1 to 8: floors 3 and 6 are
        // special, the other six are fights.
        for (size_t floor = 1; floor < 9; ++floor) {
            const RoomType room = stage.roomSequence[floor];
            const bool special = room == R::Shop || room == R::Blessing || room == R::Rest;
            EXPECT_EQ(special, floor % 3 == 0) << "floor " << floor;
            EXPECT_EQ(IsFight(room), floor % 3 != 0) << "floor " << floor;
        }
    }
}

TEST(ChapterGenerationTest, StageAndFloorCountsFollowTheDefinition) {
    const ChapterFallbacks fallbacks;

    LinearChapterDefinition single;
    single.stagesPerChapter = 1;
    const auto one = GenerateChapterStagesWithSeeds(single, 5, fallbacks);
    ASSERT_EQ(one.size(), 1u);
    // The stage type and the last room are independent: the only stage is of type Lobby and still
    // ends in a Boss room.
    EXPECT_EQ(one[0].stage.stageType, StageType::Lobby);
    EXPECT_EQ(one[0].stage.roomSequence.front(), R::Lobby);
    EXPECT_EQ(one[0].stage.roomSequence.back(), R::Boss);

    LinearChapterDefinition tiny;
    tiny.defaultFloorsPerStage = 1;
    ChapterFallbacks noFloors;
    // Neither the default of 1 nor this fallback of 0 reaches two floors, so the minimum of two
    // applies: one Lobby and one Boss.
    noFloors.floorsPerStage = 0;
    for (const GeneratedStage& generated : GenerateChapterStagesWithSeeds(tiny, 5, noFloors))
        EXPECT_EQ(generated.stage.roomSequence, (std::vector<RoomType>{R::Lobby, R::Boss}));
    // Two floors draw nothing from the stage generator.
    SubtractiveRandom untouched(77), reference(77);
    BuildRoomSequence(tiny, StageType::Combat, noFloors, untouched);
    // Both generators started from seed 77, so an equal next value shows that the call above
    // consumed nothing.
    EXPECT_EQ(untouched.NextRaw(), reference.NextRaw());

    LinearChapterDefinition shortBoss;
    shortBoss.stageFloorOverrides.push_back({StageType::Boss, 5});
    const auto stages = GenerateChapterStagesWithSeeds(shortBoss, 5, fallbacks);
    // Written as i + 1 < size() to leave out the last stage without subtracting from an unsigned
    // size, which would wrap on an empty list.
    for (size_t i = 0; i + 1 < stages.size(); ++i)
        EXPECT_EQ(stages[i].stage.roomSequence.size(), 10u);
    EXPECT_EQ(stages.back().stage.roomSequence.size(), 5u);
}

TEST(ChapterGenerationTest, FloorsForStageTable) {
    struct Case {
        int defaultFloors;
        std::vector<LinearChapterDefinition::StageFloorOverride> overrides;
        int fallback;
        StageType type;
        int expected;
    };
    // Counts below two are passed over at each step. A default of 1 gives way to the fallback 7,
    // and with fallback 0 the result is 2. Of two Boss overrides, 1 is skipped and 4 is taken; for
    // a Lobby stage the Boss override does not count and the default 10 stands. A default of
    // exactly 2 is accepted.
    const std::vector<Case> cases = {
        {10, {}, 10, StageType::Combat, 10},
        {1, {}, 7, StageType::Combat, 7},
        {1, {}, 0, StageType::Combat, 2},
        {10, {{StageType::Boss, 1}, {StageType::Boss, 4}}, 10, StageType::Boss, 4},
        {10, {{StageType::Boss, 4}}, 10, StageType::Lobby, 10},
        {2, {}, 10, StageType::Combat, 2},
    };
    for (const Case& c : cases) {
        LinearChapterDefinition definition;
        definition.defaultFloorsPerStage = c.defaultFloors;
        definition.stageFloorOverrides = c.overrides;
        EXPECT_EQ(definition.GetFloorsForStage(c.type, c.fallback), c.expected)
            << "default " << c.defaultFloors << " fallback " << c.fallback;
    }
}

// With no chance of a secret room no fraction draw is made, so the special-room picks land
// on different draws; a pool of one still spends a draw on each special floor.
TEST(ChapterGenerationTest, DrawsSpentPerFloorMatchTheRules) {
    const ChapterFallbacks fallbacks;
    LinearChapterDefinition definition;
    LinearStageRoomRules rules;
    // Isolates the draws for special rooms, since fighting floors now spend none.
    rules.secretCombatChance = 0.0f;
    rules.specialRoomPool = {R::Shop};
    definition.roomRules = rules;

    SubtractiveRandom random(2024), reference(2024);
    const auto rooms = BuildRoomSequence(definition, StageType::Combat, fallbacks, random);
    EXPECT_EQ(rooms, (std::vector<RoomType>{R::Lobby, R::CombatNoSecret, R::CombatNoSecret, R::Shop,
                                            R::CombatNoSecret, R::CombatNoSecret, R::Shop,
                                            R::CombatNoSecret, R::CombatNoSecret, R::Boss}));
    // One draw each for special floors 3 and 6. Both generators must then be at the same place in
    // the sequence.
    reference.NextRaw();
    reference.NextRaw();
    EXPECT_EQ(random.NextRaw(), reference.NextRaw());

    // With the default chance the fighting floors each spend a fraction draw first.
    rules.secretCombatChance = 0.2f;
    rules.specialRoomPool = {R::Shop, R::Blessing, R::Rest};
    // The definition holds its own copy of the rules, so changes to `rules` take effect only once
    // assigned again.
    definition.roomRules = rules;
    SubtractiveRandom withChance(2024), manual(2024);
    const auto drawn = BuildRoomSequence(definition, StageType::Combat, fallbacks, withChance);
    // Walks the floors upwards as the builder does, because both kinds of draw come from one
    // sequence. Floors 1 and 2 each take a fraction, floor 3 takes an index into the pool, and so
    // on.
    for (size_t floor = 1; floor < 9; ++floor) {
        if (floor % 3 == 0) {
            EXPECT_EQ(drawn[floor],
                      rules.specialRoomPool[static_cast<size_t>(manual.NextRange(0, 3))]);
        } else {
            EXPECT_EQ(drawn[floor],
                      manual.NextFraction() < 0.2 ? R::CombatWithSecret : R::CombatNoSecret);
        }
    }
}

TEST(ChapterGenerationTest, CombatRoomNeverBecomesALobbyOrBoss) {
    SubtractiveRandom random(3);
    LinearStageRoomRules rules;
    rules.secretCombatChance = 0.0f;
    // Empty, Lobby and Boss are refused as a combat room and replaced with CombatNoSecret.
    for (RoomType bad : {R::Empty, R::Lobby, R::Boss}) {
        rules.combatRoom = bad;
        EXPECT_EQ(SelectCombatRoom(rules, random), R::CombatNoSecret);
    }
    rules.combatRoom = R::Combat;
    EXPECT_EQ(SelectCombatRoom(rules, random), R::Combat);
    rules.secretCombatChance = 1.0f;
    rules.combatWithSecretRoom = R::Boss;
    // The configured combatRoom is still Combat here, so the result shows that an unsuitable
    // secret room is replaced by CombatNoSecret and not by combatRoom.
    EXPECT_EQ(SelectCombatRoom(rules, random), R::CombatNoSecret);
}

TEST(ChapterGenerationTest, ShuffleSwapsFromTheLastIndexDown) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5};
    SubtractiveRandom random(8), manual(8);
    Shuffle(list, random);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5};
    // The upper bound of NextRange is exclusive, so i + 1 lets an element swap with itself. Six
    // elements take five draws, for i = 5 down to 1; another direction or bound would change every
    // shuffle made from a given seed.
    for (int i = 5; i >= 1; --i)
        std::swap(expected[static_cast<size_t>(i)],
                  expected[static_cast<size_t>(manual.NextRange(0, i + 1))]);
    EXPECT_EQ(list, expected);
}

}  // namespace
