#include "core/settings/cheat_settings.h"

#include "engine/util/log.h"

// Warnings rather than info lines: a call here changes nothing, which a caller testing a
// cheat should notice.
void CheatSettings::SetBootChapterOverride(ChapterType chapter) {
    (void)chapter;
    engine::Log::Warning("[CheatSettings] TEST_BUILD: SetBootChapterOverride disabled.");
}

void CheatSettings::ClearBootChapterOverride() {
    engine::Log::Warning("[CheatSettings] TEST_BUILD: ClearBootChapterOverride disabled.");
}
