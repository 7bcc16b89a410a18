#pragma once

#include "core/save/game_save_data.h"
#include "core/save/save_repair.h"

// The repairs a document from outside (the save file, a cloud import) needs on top of
// ValidateAndRepair before game code may trust it. The reader keeps any number that fits
// the field, so a hand-edited or damaged file can hold values no game code ever writes:
//
// - board and curse arrays of another length are padded or cut to 16 (FitBoardArrays);
// - enumeration values outside their set: the current chapter becomes Prison, the chapter
//   state's chapter the current chapter, the current stage's kind Lobby, a room kind of the
//   room sequence or of a chosen room Empty, the player kind the one NormalizePlayerType
//   reads (so a legacy id naming a kind still wins), and an unknown blessing tag is dropped
//   from its blessing;
// - negative counts become 0: gold, keys, pickaxes, stack quantities, grant quantities,
//   upgrade levels, run and death counts, play seconds, run karma and chapter loop,
//   vitals, the chapter order index; negative or repeated completed-stage indices are
//   dropped;
// - player2, which nothing reads, is left as read;
// - a float that is not finite takes its created value (volumes 1, counters 0); volumes
//   are kept within 0..1.
//
// - lists longer than any play makes are cut (kMaxSaveListEntries entries, and
//   kMaxAffixesPerStack affixes or tags per record), because the writer writes every record of
//   a list in full: a small file of 48,000 empty stacks would otherwise be written back larger
//   than the loader accepts, and the next launch would lose the save.
//
// - texts (ids, names, dates) longer than kMaxSaveTextLength bytes, a length no asset name
//   or id comes near, are cut to it, for the same reason; one line per field says how many
//   texts of it were cut (player2's too: it is written back like the rest).
//
// Each change is one line of `repairs` naming the field's path, e.g.
// "inventory.gold: -5 -> 0". Run it before ValidateAndRepair, whose repairs build on these.
inline constexpr size_t kMaxSaveListEntries = 1024;
inline constexpr size_t kMaxAffixesPerStack = 16;
inline constexpr size_t kMaxSaveTextLength = 256;

RepairReport RepairUntrustedValues(GameSaveData& data);
