/*
 * Lists a chapter as text by running the real stage generator on a seed. The chapter's definition
 * comes from the content, or is made up from the fallbacks when the content lacks it, and each
 * generated stage becomes one line.
 */
#include "world/chapter/chapter_catalog.h"

#include "core/data/enum_names.h"

namespace {

LinearChapterDefinition FindDefinition(const ChapterCatalogContent& content, ChapterType chapter) {
    // If a chapter type appears more than once in the sequence, the first entry is used.
    for (const LinearChapterDefinition& entry : content.chapterSequence)
        if (entry.chapterType == chapter) return entry;
    LinearChapterDefinition created;
    created.chapterType = chapter;
    created.stagesPerChapter = content.fallbacks.stagesPerChapter;
    created.defaultFloorsPerStage = content.fallbacks.floorsPerStage;
    // Unset rules make ResolveRoomRules go on to the content's fallback rules.
    created.roomRules.reset();
    return created;
}

}  // namespace

std::vector<std::string> DescribeChapterCatalog(uint32_t seed, const ChapterCatalogContent& content,
                                                ChapterType chapter) {
    // The command takes the seed as it is printed unsigned; chapters use the same 32 bits.
    const auto chapterSeed = static_cast<int32_t>(seed);
    std::vector<std::string> lines;
    // Seeds 0 and 1 list the same stages, because the generator replaces 0 with 1.
    for (const GeneratedStage& generated : GenerateChapterStagesWithSeeds(
             FindDefinition(content, chapter), chapterSeed, content.fallbacks)) {
        std::string line = std::to_string(generated.stage.stageNumber) + " " +
                           EnumName(generated.stage.stageType) + " " +
                           std::to_string(generated.stageSeed);
        for (RoomType room : generated.stage.roomSequence)
            line += " " + EnumName(room);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> DescribeChapterCatalog(uint32_t seed) {
    ChapterCatalogContent content;
    // A default definition stands in for the file's sequence, and the call below asks for Prison
    // through its default argument.
    content.chapterSequence.push_back(LinearChapterDefinition{});
    return DescribeChapterCatalog(seed, content);
}
