#pragma once

#include "core/chapter_type.h"

// Debug overrides the game flow reads at boot. In this build the setters are switched
// off: they only log, so the override stays None and the boot takes its normal path.
class CheatSettings {
  public:
    CheatSettings() = delete;

    // The chapter the boot starts in when the game has no current chapter; None: no
    // override.
    static ChapterType BootChapterOverride() { return bootChapterOverride_; }

    static void SetBootChapterOverride(ChapterType chapter);
    static void ClearBootChapterOverride();

  private:
    // Written by nothing in this build; a debug build would set it from the setters above.
    static inline ChapterType bootChapterOverride_ = ChapterType::None;
};
