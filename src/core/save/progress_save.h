#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/room_type.h"
#include "core/data/stage_data.h"
#include "engine/util/json_record.h"

// Generation state of the chapter of the run. Zeros mean "not set yet": the load repairs
// fill in the chapter, 10 stages, 10 floors and a drawn seed.
struct LinearChapterState {
    ChapterType chapterType = ChapterType::None;
    int stagesPerChapter = 0;
    int defaultFloorsPerStage = 0;
    int chapterOrderIndex = 0;
    int chapterSeed = 0;  // 0: no seed drawn yet

    TESSERA_FIELDS(chapterType, stagesPerChapter, defaultFloorsPerStage, chapterOrderIndex,
                   chapterSeed)
    bool operator==(const LinearChapterState&) const = default;
};

// The room template chosen for one floor of one stage, so that a rebuilt stage shows
// the same rooms.
struct RoomMinimalSave {
    int floorIndex = 0;  // 0-based
    RoomType type = RoomType::Empty;
    std::string prefabName;  // key in the room database; empty until one is chosen
    int stageNumber = 0;     // 1-based

    TESSERA_FIELDS(floorIndex, type, prefabName, stageNumber)
    bool operator==(const RoomMinimalSave&) const = default;
};

// Where the run stands.
struct ProgressSave {
    ChapterType currentChapter = ChapterType::None;
    int currentStageIndex = 0;    // 0-based stage within the chapter
    int currentFloorInStage = 0;  // 0-based floor within the stage
    // A stage with an empty room sequence counts as none: that is how "none" reads back.
    std::optional<StageData> currentStageData;
    std::vector<int> completedStageIndices;
    std::vector<RoomMinimalSave> rooms;
    bool inSecretRoom = false;
    RoomType secretRoomType = RoomType::Empty;
    std::optional<LinearChapterState> linearChapterState;

    TESSERA_FIELDS(currentChapter, currentStageIndex, currentFloorInStage, currentStageData,
                   completedStageIndices, rooms, inSecretRoom, secretRoomType, linearChapterState)
    bool operator==(const ProgressSave&) const = default;
};

// A stage in the save's plain-number form. Part of the record family, though no field
// of the document holds one.
struct StageSave {
    int stageNumber = 0;
    int stageType = 0;
    std::vector<int> roomSequence;

    TESSERA_FIELDS(stageNumber, stageType, roomSequence)
    bool operator==(const StageSave&) const = default;
};
