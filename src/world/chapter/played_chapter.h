#pragma once

#include "core/chapter_type.h"

// The chapter being played, as room building reads it: the save's current chapter, the
// prison when no save is open or the save names none yet.
ChapterType PlayedChapter();
