#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/chapter_type.h"

// Content files and developer output name chapters the way the code does ("Prison").
std::string ChapterTypeName(ChapterType type);
std::optional<ChapterType> ParseChapterType(std::string_view name);
