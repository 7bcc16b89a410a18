#pragma once

#include <string>
#include <vector>

#include "core/data/bless_tag.h"
#include "core/data/player_type.h"
#include "core/save/shared_record.h"
#include "engine/util/json_record.h"

// The blessing board is 4 x 4; slot y * 4 + x holds column x of row y.
inline constexpr int kBoardSlotCount = 16;

// One held blessing.
struct BlessSaveData {
    int itemId = 0;
    int baseGrade = 0;  // before line bonuses
    std::vector<BlessTag> activeTags;
    float customStateValue = 0.0f;  // a counter some blessing effects keep across saves

    TESSERA_FIELDS(itemId, baseGrade, activeTags, customStateValue)
    bool operator==(const BlessSaveData&) const = default;
};

// The player character of the run.
struct PlayerSave {
    // Older saves identify the character by "PlayerType" + the kind's name; when that
    // names a kind it wins over playerType (NormalizePlayerType).
    std::string playerId;
    PlayerType playerType = PlayerType::Warrior;
    int currentHp = 0;  // 0: not recorded
    int currentShield = 0;
    int currentEnergy = 0;
    int permanentStatPoints = 0;  // reserved
    // Entries are shared with the live run mirror's blessing list.
    std::vector<SharedRecord<BlessSaveData>> ownedBlessings;
    // Item id of the blessing in each board slot, 0 for an empty slot. A loaded document
    // may hold another length; FitBoardArrays makes it 16.
    std::vector<int> bingoBoard = std::vector<int>(kBoardSlotCount, 0);
    std::vector<bool> cursedSlots = std::vector<bool>(kBoardSlotCount, false);

    // The run's raises of maximum health (hearts picked up), applied at every spawn until
    // the run ends.
    int maxHpBonus = 0;
    TESSERA_FIELDS(playerId, playerType, currentHp, currentShield, currentEnergy,
                   permanentStatPoints, ownedBlessings, bingoBoard, cursedSlots, maxHpBonus)
    bool operator==(const PlayerSave&) const = default;
};
