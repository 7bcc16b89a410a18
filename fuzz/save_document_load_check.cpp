/*
 * Loads a save text the way a launch would, then tests that the document written from it is
 * stable. Text refused by the limits or by the reader is skipped. What loads is repaired, fitted
 * and written, and that output must read back without a warning, be written again byte for byte
 * the same and need no second repair.
 */
#include "fuzz/save_document_load_check.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/save/game_save_data.h"
#include "core/save/save_json.h"
#include "core/save/save_repair.h"
#include "core/save/untrusted_save_repair.h"
#include "engine/util/log.h"

namespace {

constexpr std::string_view kSource = "gameSave.json";

// Holds only after FitBoardArrays has run on the player, since a loaded document may bring arrays
// of another length.
std::optional<std::string> CheckBoard(std::string_view who, const PlayerSave& player) {
    if (player.bingoBoard.size() == size_t(kBoardSlotCount) &&
        player.cursedSlots.size() == size_t(kBoardSlotCount)) {
        return std::nullopt;
    }
    return std::string(who) + " board arrays are " + std::to_string(player.bingoBoard.size()) +
           " and " + std::to_string(player.cursedSlots.size()) + " long after the fit, not " +
           std::to_string(kBoardSlotCount);
}

// The part of loading that follows the read.
std::optional<std::string> RepairAndFit(GameSaveData& data) {
    // The board arrays are fitted after both repairs and measured last, so the check sees the
    // lengths a loaded game would have. The second player is optional and is skipped when absent.
    RepairUntrustedValues(data);
    ValidateAndRepair(data);
    FitBoardArrays(data.player1);
    if (data.player2) FitBoardArrays(*data.player2);
    if (auto broken = CheckBoard("player1", data.player1)) return broken;
    if (data.player2) return CheckBoard("player2", *data.player2);
    return std::nullopt;
}

// The first line where two texts part, for the message.
std::string FirstDifference(std::string_view a, std::string_view b) {
    size_t line = 1;
    size_t start = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    auto LineAt = [start](std::string_view text) {
        std::string_view rest = text.substr(std::min(start, text.size()));
        return std::string(rest.substr(0, rest.find('\n')));
    };
    return "line " + std::to_string(line) + " '" + LineAt(a) + "' became '" + LineAt(b) + "'";
}

}  // namespace

std::optional<std::string> CheckSaveDocumentLoad(std::string_view text) {
    // The limits are tested on the raw text, before the reader sees it.
    if (!CheckSaveTextLimits(text)) return std::nullopt;
    engine::Result<GameSaveData> read = ReadGameSaveData(text, kSource);
    if (!read) return std::nullopt;
    GameSaveData loaded = std::move(read).value();
    if (auto broken = RepairAndFit(loaded)) return broken;

    const std::string written = WriteGameSaveDataIndented(loaded);
    std::vector<engine::LogEntry> warnings;
    // Only this second read is captured: the first one takes arbitrary input and may well warn,
    // but a document just written may not. The entries are copied out because the capture ends
    // with the lambda.
    engine::Result<GameSaveData> reread = [&] {
        engine::LogCapture capture(engine::LogCapture::Silent);
        engine::Result<GameSaveData> result = ReadGameSaveData(written, kSource);
        for (const engine::LogEntry& entry : capture.Entries())
            if (entry.level >= engine::LogLevel::Warning) warnings.push_back(entry);
        return result;
    }();
    if (!reread) return "the written document does not read back: " + reread.error().message;
    if (!warnings.empty())
        return "the written document reads back with a warning: " + warnings.front().message;

    // Compared as text: a record field that holds none is written as a blank record and
    // reads back as one, which the writer puts down the same way.
    GameSaveData again = std::move(reread).value();
    // Written before ValidateAndRepair touches the reread data; a repair made first could hide a
    // difference between the reader and the writer.
    const std::string rewritten = WriteGameSaveDataIndented(again);
    if (rewritten != written) {
        return "the written document reads back as another one: " +
               FirstDifference(written, rewritten);
    }
    // The first pass already repaired these values, so any change now means that a repair did not
    // settle or did not survive the writing.
    RepairReport repairedAgain = ValidateAndRepair(again);
    if (repairedAgain.Changed())
        return "the written document needs repairing again: " + repairedAgain.repairs.front();
    if (FitBoardArrays(again.player1))
        return std::string("player1 board did not read back 16 long");
    if (!again.player2) return std::nullopt;
    FitBoardArrays(*again.player2);
    return CheckBoard("player2", *again.player2);
}
