#pragma once

#include <string_view>

#include "core/chapter_type_flag.h"
#include "core/data/record_reader.h"

// Reads a set of chapters written as a list of ChapterTypeWithFlag names
// (["Prison", "Library"], or ["All"]); the names are or-ed together and an empty list is
// None. True when the field was present and every name was known. A wrong type keeps
// `out`; an unknown name is reported with its index and the others still count.
bool ReadChapterFlags(RecordReader& reader, std::string_view key, ChapterTypeWithFlag& out,
                      RecordReader::Presence presence = RecordReader::Optional);
