/*
 * Reads the open save's chapter and turns both a missing save and None into Prison.
 */
#include "world/chapter/played_chapter.h"

#include "core/save/save_load_data_manager.h"

ChapterType PlayedChapter() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    ChapterType chapter = save ? save->CurrentChapter() : ChapterType::None;
    return chapter == ChapterType::None ? ChapterType::Prison : chapter;
}
