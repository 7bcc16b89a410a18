#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/util/result.h"
#include "world/chapter/chapter_generation.h"

// The chapter content of a run: the chapters in visiting order and the values used where a
// chapter leaves something unset. Read from "world/chapters.json" under the content root.
struct ChapterCatalogContent {
    std::vector<LinearChapterDefinition> chapterSequence;
    ChapterFallbacks fallbacks;
};

inline constexpr std::string_view kChapterDefinitionsFile = "world/chapters.json";

// Every field is checked; the first bad one fails the whole file with an error naming the
// file, the record and the field, so a typo never silently changes a chapter.
engine::Result<ChapterCatalogContent> ParseChapterDefinitions(std::string_view text,
                                                              std::string_view source);
engine::Result<ChapterCatalogContent> LoadChapterDefinitions(const std::filesystem::path& file);
