/*
 * Loads the room list and the map behind each entry, then answers random picks and name lookups
 * with pointers into allRooms. Those pointers hold only while allRooms does not reallocate, so
 * Load reserves the full size first and builds the name index last. An entry that fails a check is
 * skipped while the others still load.
 */
#include "world/stage/room_database.h"

#include "core/data/content_document.h"
#include "core/data/record_reader.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/text.h"
#include "world/chapter/chapter_type_names.h"
#include "world/stage/room_template.h"

const RoomPrefabEntry* RoomDatabase::GetRandomRoomEntry(ChapterType chapter, RoomType roomType) {
    buffer_.clear();
    // Entries of chapter 0 join the draw of every chapter, next to the chapter's own.
    for (const RoomPrefabEntry& entry : allRooms)
        if (entry.roomType == roomType &&
            (entry.chapter == static_cast<int>(chapter) || entry.chapter == 0))
            buffer_.push_back(&entry);
    // The size is passed as an exclusive upper bound: three fitting entries give an index from 0
    // to 2. The empty case must stay out, as there would be no index to draw.
    if (!buffer_.empty()) return buffer_[size_t(engine::Random::Range(0, int(buffer_.size())))];
    engine::Log::Warning("챕터 ", ChapterTypeName(chapter), ", 방 타입 ", EnumName(roomType),
                         "에 해당하는 방이 없습니다.");
    return nullptr;
}

const engine::ObjectTemplate* RoomDatabase::GetRandomRoom(ChapterType chapter, RoomType roomType) {
    const RoomPrefabEntry* entry = GetRandomRoomEntry(chapter, roomType);
    return entry ? entry->prefab : nullptr;
}

void RoomDatabase::BuildNameIndex() {
    byName_.clear();
    for (const RoomPrefabEntry& entry : allRooms) {
        if (entry.prefabName.empty()) continue;
        // A repeated name only warns, and the later entry replaces the earlier one in the index.
        // Both stay in allRooms, so random picks can still return either.
        if (byName_.contains(entry.prefabName))
            engine::Log::Warning("[RoomDB] Duplicate prefabName: ", entry.prefabName,
                                 ". Overwriting index.");
        byName_.insert_or_assign(entry.prefabName, &entry);
    }
    indexBuilt_ = true;
}

const RoomPrefabEntry* RoomDatabase::GetEntryByPrefabName(std::string_view prefabName) {
    if (prefabName.empty()) return nullptr;
    // Adding an entry to a fully indexed list makes the counts differ, so the next lookup rebuilds
    // the index. Renaming an entry in place keeps the counts equal and needs a call to
    // BuildNameIndex.
    if (!indexBuilt_ || byName_.size() != allRooms.size()) BuildNameIndex();
    auto it = byName_.find(prefabName);
    return it == byName_.end() ? nullptr : it->second;
}

bool RoomDatabase::TryGetEntryByPrefabName(std::string_view prefabName,
                                           const RoomPrefabEntry*& entry) {
    entry = GetEntryByPrefabName(prefabName);
    return entry != nullptr;
}

std::shared_ptr<RoomDatabase> RoomDatabase::Load(const std::filesystem::path& contentRoot,
                                                 const PrefabLibrary& prefabs,
                                                 DataLoadReport& report) {
    const std::string source = "world/rooms.json";
    auto document = ReadContentDocument(contentRoot, source, report);
    if (!document) return nullptr;
    auto database = std::make_shared<RoomDatabase>();
    RecordReader root(*document, source, "", report);
    const engine::Json* rooms = root.Array("allRooms", RecordReader::Required);
    root.WarnUnreadFields();
    // A missing list gives an empty database, while null is returned only when the document itself
    // could not be read.
    if (!rooms) return database;

    // Entries point at their templates, so the list is sized before any is added.
    database->allRooms.reserve(rooms->size());
    for (size_t i = 0; i < rooms->size(); ++i) {
        std::string path = "allRooms[" + std::to_string(i) + "]";
        RecordReader record((*rooms)[i], source, path, report, "prefabName");
        if (!record.IsObject()) continue;
        std::string name, mapFile;
        RoomType type = RoomType::Empty;
        bool ok = record.Read("prefabName", name, RecordReader::Required);
        // The read stands before "&& ok" so that it runs even after an earlier failure, and one
        // load reports every bad field of the entry.
        ok = record.Read("map", mapFile, RecordReader::Required) && ok;
        ok = record.ReadEnum("roomType", type, RecordReader::Required) && ok;
        int chapter = 0;
        if (const engine::Json* value = record.Field("chapter", RecordReader::Optional)) {
            // A missing field or "All" leaves the chapter at 0, which fits every chapter; another
            // string must parse as a chapter name.
            if (value->is_string() && *value != "All") {
                auto parsed = ParseChapterType(value->get_ref<const std::string&>());
                if (parsed) {
                    chapter = static_cast<int>(*parsed);
                } else {
                    record.FieldError("chapter",
                                      "unknown ChapterType " +
                                          engine::Quoted(value->get_ref<const std::string&>()));
                    ok = false;
                }
            } else if (value->is_number_integer()) {
                chapter = value->get<int>();
            } else if (!value->is_string()) {
                record.FieldError("chapter", "expected a ChapterType name, \"All\" or 0");
                ok = false;
            }
        }
        // Has to follow the last field read, or known fields would count as unread.
        record.WarnUnreadFields();
        if (!ok) continue;
        if (name.empty()) {
            record.FieldError("prefabName", "must not be empty: saves remember rooms by it");
            continue;
        }
        std::filesystem::path file = contentRoot / "world" / mapFile;
        auto loaded =
            RoomTemplate::Load(file, contentRoot, "world/" + mapFile, name, prefabs, report);
        // The spawn check depends on the entry's kind, so the same map can pass for one room type
        // and be refused for a boss room.
        if (!loaded || !loaded->CheckSpawnLayout(type, "world/" + mapFile, report)) continue;
        // Both lists grow together, so templates_[i] is the map of allRooms[i]. The shared pointer
        // kept here also keeps the object template alive that the entry points to.
        database->templates_.push_back(loaded);
        database->allRooms.emplace_back(&loaded->objectTemplate(), name, chapter, type);
    }
    database->BuildNameIndex();
    return database;
}
