#pragma once

#include <optional>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/room_type.h"
#include "core/data/stage_type.h"

// Which room kind each floor of a generated stage gets.
struct LinearStageRoomRules {
    RoomType combatRoom = RoomType::CombatNoSecret;
    RoomType combatWithSecretRoom = RoomType::CombatWithSecret;
    float secretCombatChance = 0.2f;
    // Kept with the rules for content tools; the generation does not read them.
    int minSpecialRoomsPerStage = 1;
    int maxSpecialRoomsPerStage = 2;
    std::vector<RoomType> specialRoomPool = {RoomType::Shop, RoomType::Blessing, RoomType::Rest};

    LinearStageRoomRules Clone() const { return *this; }
    static LinearStageRoomRules CreateDefault() { return LinearStageRoomRules{}; }
    bool operator==(const LinearStageRoomRules&) const = default;
};

// One chapter as content sets it up: how many stages, how many floors, which rooms.
struct LinearChapterDefinition {
    struct StageFloorOverride {
        StageType stageType = StageType::Combat;
        int floorCount = 10;

        StageFloorOverride Clone() const { return *this; }
        bool operator==(const StageFloorOverride&) const = default;
    };

    ChapterType chapterType = ChapterType::Prison;
    int stagesPerChapter = 10;
    int defaultFloorsPerStage = 10;
    // Empty means "use the manager's fallback rules".
    std::optional<LinearStageRoomRules> roomRules = LinearStageRoomRules::CreateDefault();
    std::vector<StageFloorOverride> stageFloorOverrides;

    // Every stage keeps at least its lobby room and its boss room, hence never below 2.
    int GetFloorsForStage(StageType stageType, int fallbackFloors) const;

    bool operator==(const LinearChapterDefinition&) const = default;
};
