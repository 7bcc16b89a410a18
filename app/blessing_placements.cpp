/*
 * Checks after each frame's routines whether player 0 and the managers exist, then puts the listed
 * blessings on the board in a single pass and does nothing from then on.
 */
#include "app/blessing_placements.h"

#include <memory>

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/bless_manager.h"
#include "combat/player/player.h"
#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "core/flow/game_manager.h"
#include "engine/util/log.h"

namespace tessera {

BlessingPlacements::BlessingPlacements(engine::Runtime& runtime,
                                       std::vector<BlessingPlacementEntry> entries)
    : runtime_(runtime), entries_(std::move(entries)) {
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

BlessingPlacements::~BlessingPlacements() {
    // The hook's lambda holds this object's address, so it must not outlive the object.
    runtime_.RemoveFrameHook(hook_);
}

void BlessingPlacements::OnFrame() {
    if (done_) return;
    GameManager* game = GameManager::TryGetInstance();
    if (!game || !game->GetCharacterByIndex(0)) return;
    if (!BlessManager::TryGetInstance() || !BingoManager::TryGetInstance()) return;
    done_ = true;
    PlaceAll();
}

void BlessingPlacements::PlaceAll() {
    Player* player = GameManager::Instance()->GetCharacterByIndex(0);
    DataManager* data = DataManager::TryGetInstance();
    BlessManager& blesses = *BlessManager::Instance();
    BingoManager& bingo = *BingoManager::Instance();
    for (const BlessingPlacementEntry& entry : entries_) {
        // The cast gives null for an item of another kind, and missing item data gives null too,
        // so both end in the warning below.
        auto bless = data && data->ItemDB ? std::dynamic_pointer_cast<const Bless>(
                                                data->ItemDB->GetSharedItemByID(entry.itemId))
                                          : nullptr;
        if (!bless) {
            engine::Log::Warning("[App] --blessings: item ", entry.itemId,
                                 " is not a blessing; skipped");
            continue;
        }
        auto copy = std::make_shared<BlessInstance>(bless, 1);
        if (entry.tag)
            copy->RestoreSavedState(copy->BaseGrade(), {*entry.tag}, copy->customStateValue());
        // Fetched again for each entry, so a placement builds on the board as the one before left
        // it.
        BlessBoard board = bingo.GetCurrentBoardState();
        // The column comes first: slot 6 is board[2][1]. The cell is a reference, so the old
        // occupant must be read before the new pointer overwrites it.
        BlessInstance*& cell = board[entry.slot % 4][entry.slot / 4];
        BlessInstance* displaced = cell;
        cell = copy.get();
        blesses.ConfirmBlessingPlacement(*player, copy, displaced, board);
    }
    engine::Log::Info("[App] --blessings placed ", entries_.size(), " entries");
}

}  // namespace tessera
