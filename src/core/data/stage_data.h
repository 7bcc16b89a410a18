#pragma once

#include <vector>

#include "core/data/room_type.h"
#include "core/data/stage_type.h"
#include "engine/util/json_record.h"

// One stage of a chapter: its 1-based number, its kind and the room kind of each floor,
// floor 0 first. Chapter progression generates these; the save keeps a copy of the
// current one.
struct StageData {
    int stageNumber = 0;
    StageType stageType = StageType::Lobby;
    std::vector<RoomType> roomSequence;

    TESSERA_FIELDS(stageNumber, stageType, roomSequence)
    bool operator==(const StageData&) const = default;
};
