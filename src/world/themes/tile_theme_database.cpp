/*
 * Indexes the loaded themes by chapter and by room kind, then answers lookups from those two maps.
 * Initialize must run before the first lookup and again after the theme lists change, since the
 * maps hold pointers into them.
 */
#include "world/themes/tile_theme_database.h"

#include "engine/util/log.h"

void TileThemeDatabase::Initialize() {
    // Emptied first, because try_emplace below would otherwise keep entries from an earlier run.
    chapterDefaultThemes.clear();
    roomSpecificThemes.clear();
    for (ChapterTheme& theme : chapterThemes) {
        theme.Initialize();
        for (const auto& [flag, name] : EnumNames<ChapterTypeWithFlag>::entries) {
            // Only single chapters become keys; a theme naming two chapters is entered once under
            // each.
            if (flag == ChapterTypeWithFlag::None || flag == ChapterTypeWithFlag::All) continue;
            if (!HasAllFlags(theme.chapters, flag)) continue;
            // The first theme listed for a chapter dresses it; later ones are not an error.
            chapterDefaultThemes.try_emplace(flag, &theme);
        }
    }
    for (RoomTheme& theme : roomThemes) {
        theme.Initialize();
        if (theme.roomType == RoomType::Empty) continue;
        if (!roomSpecificThemes.try_emplace(theme.roomType, &theme).second)
            engine::Log::Warning("RoomType '", EnumName(theme.roomType),
                                 "'에 여러 테마가 중복 할당되었습니다.");
    }
}

const engine::ObjectTemplate* TileThemeDatabase::GetUniquePrefab(
    ChapterTypeWithFlag chapter, RoomType roomType, ThemedObjectType objectType) const {
    // A room theme that leaves this slot empty yields null and falls through to the chapter theme.
    if (auto room = roomSpecificThemes.find(roomType); room != roomSpecificThemes.end())
        if (const engine::ObjectTemplate* prefab = room->second->GetPrefab(objectType))
            return prefab;
    if (auto theme = chapterDefaultThemes.find(chapter); theme != chapterDefaultThemes.end())
        if (const engine::ObjectTemplate* prefab = theme->second->GetPrefab(objectType))
            return prefab;
    engine::Log::Warning("[TileThemeDatabase] Chapter:", EnumName(chapter),
                         "/Room:", EnumName(roomType), "에서 ", EnumName(objectType),
                         " 프리팹을 찾을 수 없습니다.");
    return nullptr;
}
