#pragma once

#include <map>
#include <vector>

#include "core/chapter_type_flag.h"
#include "core/data/room_type.h"
#include "world/themes/themed_object_type.h"
#include "world/themes/tile_theme.h"

namespace engine {
class ObjectTemplate;
}

// The visual themes of the dungeon: which template a themed tile becomes, by chapter and
// by kind of room. The registry initializes it once at boot (through the hook that
// InstallWorldDataHooks sets); afterwards it is read-only.
class TileThemeDatabase {
  public:
    std::vector<ChapterTheme> chapterThemes;
    std::vector<RoomTheme> roomThemes;
    // Built by Initialize; they point into the lists above, so Initialize again after
    // changing those.
    std::map<ChapterTypeWithFlag, const ChapterTheme*> chapterDefaultThemes;
    std::map<RoomType, const RoomTheme*> roomSpecificThemes;

    // Initializes every theme and maps each single chapter flag to the first chapter
    // theme that names it, and each room kind (but Empty) to its first room theme; a
    // second room theme of a kind is warned about and ignored.
    void Initialize();

    // The room kind's theme first, then the chapter's; null with a warning when neither
    // has the type.
    const engine::ObjectTemplate* GetUniquePrefab(ChapterTypeWithFlag chapter, RoomType roomType,
                                                  ThemedObjectType objectType) const;
};
