#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/chapter/chapter_definitions_file.h"

// For the developer command that lists a chapter: one line per stage,
// "<number> <stage type> <stage seed> <room kind of each floor, floor 0 first>".
std::vector<std::string> DescribeChapterCatalog(uint32_t seed, const ChapterCatalogContent& content,
                                                ChapterType chapter = ChapterType::Prison);
// The same over the built-in Prison chapter (10 stages of 10 floors, default rules).
std::vector<std::string> DescribeChapterCatalog(uint32_t seed);
