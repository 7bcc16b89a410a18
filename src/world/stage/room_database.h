#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/data_load_report.h"
#include "core/data/room_type.h"
#include "world/stage/room.h"

class PrefabLibrary;
class RoomTemplate;

enum class RoomCategory : int { Normal = 0, Special = 1, Elite = 2, Boss = 3, Event = 4 };

// Rooms grouped by category. Kept with the database for content that groups its rooms; the
// stage builder draws by room kind only.
struct RoomCategoryGroup {
    RoomCategory category = RoomCategory::Normal;
    std::vector<const engine::ObjectTemplate*> roomPrefabs;
};

// Every room template, with its kind and chapter; random picks by chapter and kind, lookups
// by the name a save remembers.
class RoomDatabase {
  public:
    std::vector<RoomPrefabEntry> allRooms;

    // Null when no entry fits; draws with the engine's global random source.
    const RoomPrefabEntry* GetRandomRoomEntry(ChapterType chapter, RoomType roomType);
    const engine::ObjectTemplate* GetRandomRoom(ChapterType chapter, RoomType roomType);

    // Null / false for an empty name or one the database does not hold.
    const RoomPrefabEntry* GetEntryByPrefabName(std::string_view prefabName);
    bool TryGetEntryByPrefabName(std::string_view prefabName, const RoomPrefabEntry*& entry);

    void BuildNameIndex();

    // Reads "world/rooms.json" under `contentRoot` and every room map it lists. Entries whose
    // map fails to load are reported and left out.
    static std::shared_ptr<RoomDatabase> Load(const std::filesystem::path& contentRoot,
                                              const PrefabLibrary& prefabs, DataLoadReport& report);

    // The loaded room maps, in the order of the entries.
    const std::vector<std::shared_ptr<RoomTemplate>>& templates() const { return templates_; }

  private:
    std::vector<const RoomPrefabEntry*> buffer_;
    std::map<std::string, const RoomPrefabEntry*, std::less<>> byName_;
    bool indexBuilt_ = false;
    // The loaded maps the entries' templates point into.
    std::vector<std::shared_ptr<RoomTemplate>> templates_;
};
