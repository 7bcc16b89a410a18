/*
 * Turns the theme document into a TileThemeDatabase, reporting problems with their place in the
 * document and carrying on with the rest where it can. Each theme is read into a local object, its
 * prefab sets are appended in slot order, and it is then moved into the database. The result holds
 * only the lists: its lookup maps stay empty until TileThemeDatabase::Initialize runs.
 */
#include "world/themes/tile_theme_loader.h"

#include "core/data/chapter_flags_field.h"
#include "core/data/content_document.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"
#include "world/themes/tile_theme_database.h"

namespace {

// A bad name costs only its own entry, so the set keeps its remaining templates. A set left with
// none makes the lookup fall back or fail for that slot.
void ReadPrefabList(RecordReader& set, const PrefabLibrary& prefabs, ThemePrefabSet& out) {
    const engine::Json* list = set.Array("prefabs");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::Json& name = (*list)[i];
        std::string field = engine::IndexContentPath("prefabs", i);
        if (!name.is_string()) {
            set.FieldError(
                field, "expected a template name, got " + std::string(engine::JsonTypeName(name)));
            continue;
        }
        const engine::ObjectTemplate* found = prefabs.Find(name.get_ref<const std::string&>());
        if (!found) {
            set.FieldError(
                field, "unknown template " + engine::Quoted(name.get_ref<const std::string&>()));
            continue;
        }
        // Stored as a plain pointer, so the templates must outlive the database that refers to
        // them.
        out.prefabs.push_back(found);
    }
}

void ReadPrefabSets(RecordReader& theme, const PrefabLibrary& prefabs, ThemeBase& out) {
    const engine::Json* sets = theme.Array("prefabSets");
    if (!sets) return;
    // Extra sets are still read below, so errors inside them are reported too;
    // ThemeBase::Initialize later cuts the list to the slot count.
    if (sets->size() > size_t(kThemedObjectTypeCount))
        theme.FieldWarning("prefabSets", "has " + std::to_string(sets->size()) + " sets for the " +
                                             std::to_string(kThemedObjectTypeCount) +
                                             " ThemedObjectType slots; the extra sets are ignored");
    for (size_t slot = 0; slot < sets->size(); ++slot) {
        ThemePrefabSet set;
        // Null marks a slot the theme leaves open. It is skipped silently and still takes up its
        // position.
        if (!(*sets)[slot].is_null()) {
            RecordReader record((*sets)[slot], theme.source(),
                                engine::IndexContentPath(theme.path() + ".prefabSets", slot),
                                theme.report());
            if (record.IsObject()) {
                record.Read("name", set.name);
                // The limit keeps the cast within the named types. A set called "Pillar" at
                // position 2 gets a warning and still serves WallHorA; a set without a name is
                // accepted as it is.
                if (slot < size_t(kThemedObjectTypeCount) && !set.name.empty()) {
                    std::string expected = EnumName(static_cast<ThemedObjectType>(slot));
                    if (set.name != expected)
                        record.FieldWarning(
                            "name", "slot " + std::to_string(slot) + " holds " + expected +
                                        ", not " + engine::Quoted(set.name) + "; the slot decides");
                }
                ReadPrefabList(record, prefabs, set);
                // Comes after the last read of the record, because a field read later would be
                // reported as unread.
                record.WarnUnreadFields();
            }
        }
        // Pushed even when the set was null or malformed. Skipping it would shift each later set
        // one slot down, so that Pillar's templates would dress the Floor.
        out.prefabSets.push_back(std::move(set));
    }
}

}  // namespace

// Null when the document can't be read or its top level is not an object; problems further in
// leave a database with what could be read.
std::shared_ptr<TileThemeDatabase> LoadTileThemeDatabase(const std::filesystem::path& contentRoot,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report) {
    auto document = ReadContentDocument(contentRoot, kTileThemesFile, report);
    if (!document) return nullptr;
    return ReadTileThemeDatabase(*document, kTileThemesFile, prefabs, report);
}

std::shared_ptr<TileThemeDatabase> ReadTileThemeDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report) {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<TileThemeDatabase>();
    // The chapter list is required and the room list further down is optional, as rooms without a
    // theme of their own use the chapter's.
    if (const engine::Json* themes = top.Array("chapterThemes", RecordReader::Required)) {
        for (size_t i = 0; i < themes->size(); ++i) {
            RecordReader record((*themes)[i], source, engine::IndexContentPath("chapterThemes", i),
                                report, "themeName");
            if (!record.IsObject()) continue;
            ChapterTheme theme;
            record.Read("themeName", theme.themeName);
            // The result is not tested, so the theme stays in the list either way. One left at the
            // default None is mapped to no chapter.
            ReadChapterFlags(record, "chapters", theme.chapters, RecordReader::Required);
            ReadPrefabSets(record, prefabs, theme);
            record.WarnUnreadFields();
            database->chapterThemes.push_back(std::move(theme));
        }
    }
    if (const engine::Json* themes = top.Array("roomThemes")) {
        for (size_t i = 0; i < themes->size(); ++i) {
            RecordReader record((*themes)[i], source, engine::IndexContentPath("roomThemes", i),
                                report, "themeName");
            if (!record.IsObject()) continue;
            RoomTheme theme;
            record.Read("themeName", theme.themeName);
            // A room theme is only found by its kind: without one it could dress nothing.
            if (!record.ReadEnum("roomType", theme.roomType, RecordReader::Required)) continue;
            ReadPrefabSets(record, prefabs, theme);
            record.WarnUnreadFields();
            database->roomThemes.push_back(std::move(theme));
        }
    }
    top.WarnUnreadFields();
    return database;
}
