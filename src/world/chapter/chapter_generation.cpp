/*
 * Builds a chapter's stages from one seed in two levels: the chapter generator draws a seed for
 * each stage, and a separate generator made from that seed draws the stage's rooms. Extra draws
 * inside one stage therefore leave the other stages unchanged. Within a generator the order and
 * number of draws decide the result, so adding, removing or moving one changes what existing seeds
 * produce.
 */
#include "world/chapter/chapter_generation.h"

#include <algorithm>
#include <limits>

LinearStageRoomRules ResolveRoomRules(const LinearChapterDefinition& definition,
                                      const ChapterFallbacks& fallbacks) {
    if (definition.roomRules) return definition.roomRules->Clone();
    if (fallbacks.roomRules) return fallbacks.roomRules->Clone();
    return LinearStageRoomRules::CreateDefault();
}

RoomType SelectCombatRoom(const LinearStageRoomRules& rules, SubtractiveRandom& random) {
    RoomType result = rules.combatRoom;
    // A number is drawn only when a secret room is possible, so turning the chance on or off also
    // shifts the later pool draws of the stage.
    if (rules.secretCombatChance > 0.0f && rules.combatWithSecretRoom != RoomType::Empty) {
        if (random.NextFraction() < static_cast<double>(rules.secretCombatChance))
            result = rules.combatWithSecretRoom;
    }
    // Lobby and Boss belong to the ends of a stage and Empty is no room at all, so rules that name
    // one of them get a plain combat room.
    if (result == RoomType::Empty || result == RoomType::Lobby || result == RoomType::Boss)
        result = RoomType::CombatNoSecret;
    return result;
}

std::vector<RoomType> BuildRoomSequence(const LinearChapterDefinition& definition,
                                        StageType stageType, const ChapterFallbacks& fallbacks,
                                        SubtractiveRandom& random) {
    const int floors = definition.GetFloorsForStage(stageType, fallbacks.floorsPerStage);
    const LinearStageRoomRules rules = ResolveRoomRules(definition, fallbacks);
    const auto poolSize = static_cast<int32_t>(rules.specialRoomPool.size());

    std::vector<RoomType> rooms;
    rooms.reserve(static_cast<size_t>(floors));
    rooms.push_back(RoomType::Lobby);
    int sinceSpecial = 0;
    // Two combat rooms come before each special one. With 10 floors and a filled pool, floors 3
    // and 6 are special, 1, 2, 4, 5, 7 and 8 are combat, and the lobby and boss take 0 and 9.
    for (int floor = 1; floor <= floors - 2; ++floor) {
        if (poolSize > 0 && sinceSpecial > 1) {
            rooms.push_back(
                rules.specialRoomPool[static_cast<size_t>(random.NextRange(0, poolSize))]);
            sinceSpecial = 0;
        } else {
            rooms.push_back(SelectCombatRoom(rules, random));
            ++sinceSpecial;
        }
    }
    rooms.push_back(RoomType::Boss);
    return rooms;
}

std::vector<GeneratedStage> GenerateChapterStagesWithSeeds(
    const LinearChapterDefinition& definition, int chapterSeed, const ChapterFallbacks& fallbacks) {
    const int stageCount = std::max(definition.stagesPerChapter, 1);
    // Seed 0 is replaced, so it gives the same chapter as seed 1.
    SubtractiveRandom chapterRandom(chapterSeed == 0 ? 1 : chapterSeed);

    std::vector<GeneratedStage> stages;
    stages.reserve(static_cast<size_t>(stageCount));
    for (int number = 1; number <= stageCount; ++number) {
        const int32_t stageSeed = chapterRandom.NextRange(std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max());
        SubtractiveRandom stageRandom(stageSeed);
        StageType type = StageType::Combat;
        // The first stage is tested before the last, so a chapter of one stage is a Lobby stage.
        // Of 10 stages, 2 to 9 are Combat.
        if (number == 1)
            type = StageType::Lobby;
        else if (number == stageCount)
            type = StageType::Boss;
        StageData stage{number, type, BuildRoomSequence(definition, type, fallbacks, stageRandom)};
        stages.push_back({std::move(stage), stageSeed});
    }
    return stages;
}
