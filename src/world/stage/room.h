#pragma once

#include <string>

#include "core/data/room_type.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine

// One room template of the room database: the name a save remembers it by, the template
// itself, the chapter it belongs to (a ChapterType value, 0 for every chapter) and the
// kind of floor it serves.
struct RoomPrefabEntry {
    std::string prefabName;
    const engine::ObjectTemplate* prefab = nullptr;
    int chapter = 0;
    RoomType roomType = RoomType::Empty;

    RoomPrefabEntry() = default;
    RoomPrefabEntry(const engine::ObjectTemplate* roomPrefab, std::string name, int chapterValue,
                    RoomType type)
        : prefabName(std::move(name)), prefab(roomPrefab), chapter(chapterValue), roomType(type) {}
};

// One placed room of a stage. Floor rooms are indexed by their floor; the two side rooms
// have the indices below and floor -1.
struct Room {
    static constexpr int kBlessingSideRoomIndex = -100;
    static constexpr int kShopSideRoomIndex = -101;

    int RoomIndex = 0;
    engine::Int2 quadrantPosition;
    engine::Int2 gridPosition;  // lower-left cell
    engine::Int2 centerPos;
    int floor = 0;
    RoomType roomType = RoomType::Empty;
    engine::Ref<engine::GameObject> instantiatedRoom;
    const RoomPrefabEntry* SourceEntry = nullptr;

    Room(engine::Int2 quadrantPos, RoomType type, int roomSize, int index, int floorNumber)
        : RoomIndex(index),
          quadrantPosition(quadrantPos),
          gridPosition(quadrantPos.x * roomSize, quadrantPos.y * roomSize),
          centerPos(gridPosition.x + roomSize / 2, gridPosition.y + roomSize / 2),
          floor(floorNumber),
          roomType(type) {}

    // The source entry's name; null when the room was not placed from an entry.
    const std::string* PrefabName() const {
        return SourceEntry ? &SourceEntry->prefabName : nullptr;
    }
    void SetSourceEntry(const RoomPrefabEntry* entry) { SourceEntry = entry; }
};
