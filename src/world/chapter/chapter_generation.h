#pragma once

#include <optional>
#include <vector>

#include "core/data/stage_data.h"
#include "world/chapter/linear_chapter_definition.h"
#include "world/chapter/subtractive_random.h"

// The pure part of chapter progression: the same definition, fallbacks and seed give the
// same stages everywhere. The manager and the developer catalog both build on it.

// The values the manager falls back on where a definition leaves something unset.
struct ChapterFallbacks {
    int stagesPerChapter = 10;
    int floorsPerStage = 10;
    std::optional<LinearStageRoomRules> roomRules = LinearStageRoomRules::CreateDefault();
};

// A generated stage with the seed its rooms were drawn from.
struct GeneratedStage {
    StageData stage;
    int stageSeed = 0;
};

// The definition's rules, else the fallback rules, else the defaults.
LinearStageRoomRules ResolveRoomRules(const LinearChapterDefinition& definition,
                                      const ChapterFallbacks& fallbacks);

RoomType SelectCombatRoom(const LinearStageRoomRules& rules, SubtractiveRandom& random);

std::vector<RoomType> BuildRoomSequence(const LinearChapterDefinition& definition,
                                        StageType stageType, const ChapterFallbacks& fallbacks,
                                        SubtractiveRandom& random);

std::vector<GeneratedStage> GenerateChapterStagesWithSeeds(
    const LinearChapterDefinition& definition, int chapterSeed, const ChapterFallbacks& fallbacks);

// Swaps element i with a drawn element of [0, i], from the last index down to 1.
template <class T>
void Shuffle(std::vector<T>& list, SubtractiveRandom& random) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        const int j = random.NextRange(0, i + 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}
