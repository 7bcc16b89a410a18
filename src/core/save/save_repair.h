#pragma once

#include <string>
#include <vector>

#include "core/save/game_save_data.h"

// What the load repairs changed: one line per field, naming its path with the old and new
// value ("progress.linearChapterState.chapterSeed: 0 -> 1234"), and the warning lines the
// caller logs as they stand.
struct RepairReport {
    std::vector<std::string> repairs;
    std::vector<std::string> warnings;

    bool Changed() const { return !repairs.empty(); }
};

// The repairs run on every loaded, imported or reset document, in this order:
// - a missing chapter state is created for the current chapter with 10 stages of 10
//   floors; a state's stage or floor count of 0 or less becomes 10, a None chapter the
//   current chapter, and a 0 seed a random one in [1, 2147483646] (engine::Random);
// - a negative stage index or floor becomes 0;
// - a run in progress without a stage to continue in (no current stage, or one with no
//   rooms) is ended, with its position and karma cleared, and warned about;
// - a side-room kind that is not a RoomType becomes Blessing;
// - with no run in progress, the run's karma points, grade and chapter loop are 0.
// Board arrays, blessing entries and the current chapter are left as they are. Records
// and lists cannot be missing from a GameSaveData, so those repairs have nothing to do.
RepairReport ValidateAndRepair(GameSaveData& data);

// Pads (with empty, uncursed slots) or cuts the board arrays to 16 entries, since a
// loaded document may hold any length and the board code needs exactly 16. Not one of
// the load repairs: for the code that copies the board out of the document. True when
// something changed.
bool FitBoardArrays(PlayerSave& player);
