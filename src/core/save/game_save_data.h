#pragma once

#include <optional>

#include "core/save/inventory_save.h"
#include "core/save/meta_save.h"
#include "core/save/player_save.h"
#include "core/save/progress_save.h"
#include "engine/util/json_record.h"

// Everything the game keeps between launches. Write it through save_json.h rather than
// the engine's writers directly: a record field that holds none is written as a blank
// record there, not as null.
struct GameSaveData {
    int version = 1;  // always 1; nothing converts between versions
    ProgressSave progress;
    PlayerSave player1;
    std::optional<PlayerSave> player2;  // never filled; nothing reads it
    InventorySave inventory;
    MetaSave meta;

    TESSERA_FIELDS(version, progress, player1, player2, inventory, meta)
    bool operator==(const GameSaveData&) const = default;
};

// The document used when there is no usable save: a Prison run not yet begun, three keys
// and fifteen pickaxes. Not repaired, so its chapter seed is still 0.
GameSaveData CreateDefaultGameData();

// A copy that shares no list entry with `data` (a plain copy shares the stacks and
// blessings, as the live run mirror does).
GameSaveData CloneGameSaveData(const GameSaveData& data);
