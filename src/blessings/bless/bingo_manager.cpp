/*
 * Keeps the 4 by 4 blessing board and the bonus grades its lines give. The board is stored as item
 * ids, in the run's save data when a save manager exists and otherwise in this object; the
 * instances themselves belong to PlayerBlesses and are looked up by id. Place, move and remove
 * edit a snapshot from GetCurrentBoardState and pass it to UpdateBoardState, which stores the ids,
 * recalculates lines and grades, raises the board event and saves. Cursed slots are a separate
 * list of flags over the same slot indices.
 */
#include "blessings/bless/bingo_manager.h"

#include <algorithm>

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/player_blesses.h"
#include "combat/player/player.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

bool InBoard(int x, int y) {
    return x >= 0 && x < 4 && y >= 0 && y < 4;
}

}  // namespace

void BingoManager::OnSingletonAwake() {
    GameServices::Current().Provide<IBingoManager>(*this, *this);
}

void BingoManager::OnSingletonDestroy() {
    // During shutdown the runtime may already be gone, and then there is nothing to withdraw from.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IBingoManager>(*this);
}

void BingoManager::Initialize(Player& player) {
    // Only the line results are cleared; the stored ids and curses stay.
    completedLines.clear();
    RegisterPlayer(&player);
}

void BingoManager::RegisterPlayer(Player* player) {
    if (!player) return;
    // A player without PlayerBlesses leaves the earlier holder in place.
    if (auto* holder = player->gameObject().GetComponent<PlayerBlesses>()) holder_ = holder;
}

// Returns the live list, so writes through it change the run's data directly. A list of the wrong
// size is reset to zeros as a whole, not padded. Fetch it again for each operation, since the
// source depends on whether a save manager exists at that moment.
std::vector<int>& BingoManager::BoardIds() const {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    std::vector<int>& ids = save ? save->Runtime().bingo : ownIds_;
    if (ids.size() != kBoardSlotCount) ids.assign(kBoardSlotCount, 0);
    return ids;
}

std::vector<bool>& BingoManager::GetCursedSlots() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    std::vector<bool>& flags = save ? save->Runtime().cursedSlots : ownCurses_;
    if (flags.size() != kBoardSlotCount) flags.assign(kBoardSlotCount, false);
    return flags;
}

bool BingoManager::BoardHolds(int itemID) {
    const std::vector<int>& ids = BoardIds();
    // Id 0 marks an empty slot, so it does not count as held.
    return itemID != 0 && std::find(ids.begin(), ids.end(), itemID) != ids.end();
}

void BingoManager::DropRecords(int itemID) {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) return;
    auto& records = save->Runtime().blessings;
    std::erase_if(records, [itemID](const auto& record) { return record->itemId == itemID; });
}

void BingoManager::Checkpoint() {
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
}

void BingoManager::RaiseBoardEvent() {
    // The listener test comes first to avoid building a snapshot that nobody receives.
    if (EventManager* events = EventManager::TryGetInstance())
        if (!events->OnBoardUpdated.empty()) events->OnBoardUpdated.Invoke(GetCurrentBoardState());
}

// The snapshot is indexed [x][y] while the ids run row by row: x = 2, y = 1 reads id 6. Without a
// holder every cell is null, even if ids are stored, so such a snapshot must not be written back.
BlessBoard BingoManager::GetCurrentBoardState() const {
    BlessBoard grid{};
    PlayerBlesses* holder = holder_.get();
    if (!holder) return grid;
    const std::vector<int>& ids = BoardIds();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (int id = ids[static_cast<size_t>(y * 4 + x)]) grid[x][y] = holder->Find(id);
    return grid;
}

bool BingoManager::IsSlotCursed(int index) {
    std::vector<bool>& flags = GetCursedSlots();
    return index >= 0 && index < static_cast<int>(flags.size()) &&
           flags[static_cast<size_t>(index)];
}

void BingoManager::CleanseSlot(int index) {
    std::vector<bool>& flags = GetCursedSlots();
    // An index off the board changes nothing and causes no save or event.
    if (index < 0 || index >= static_cast<int>(flags.size())) return;
    flags[static_cast<size_t>(index)] = false;
    Checkpoint();
    if (EventManager* events = EventManager::TryGetInstance())
        events->OnBoardUpdated.Invoke(GetCurrentBoardState());
}

// The ids go in first because the recalculation reads the board back from them. The event follows
// the recalculation so listeners see the new grades, and the save comes last.
void BingoManager::UpdateBoardState(const BlessBoard& newState) {
    std::vector<int>& ids = BoardIds();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            ids[static_cast<size_t>(y * 4 + x)] = newState[x][y] ? newState[x][y]->ItemID() : 0;
    RecalculateAllBingosAndGrades();
    RaiseBoardEvent();
    Checkpoint();
}

void BingoManager::PlaceBlessing(BlessInstance* bless, int x, int y) {
    if (!InBoard(x, y)) return;
    BlessBoard grid = GetCurrentBoardState();
    if (grid[x][y]) {
        engine::Log::Error("(", x, ",", y, ") 위치는 비어있지 않습니다!");
        return;
    }
    // Only the item id survives the update, so PlayerBlesses must already hold this instance for
    // later snapshots to find it.
    grid[x][y] = bless;
    UpdateBoardState(grid);
}

void BingoManager::MoveBlessing(int fromX, int fromY, int toX, int toY) {
    if (!InBoard(fromX, fromY) || !InBoard(toX, toY)) return;
    BlessBoard grid = GetCurrentBoardState();
    // A move onto its own slot also stops here, because the target is occupied.
    if (!grid[fromX][fromY] || grid[toX][toY]) return;
    grid[toX][toY] = grid[fromX][fromY];
    grid[fromX][fromY] = nullptr;
    UpdateBoardState(grid);
}

void BingoManager::RemoveBlessingFromBoard(int x, int y) {
    if (!InBoard(x, y)) return;
    BlessBoard grid = GetCurrentBoardState();
    BlessInstance* bless = grid[x][y];
    if (!bless) return;
    // Read the id now: the holder may release the instance below.
    int id = bless->ItemID();
    // Cleared before the scan so the removed copy does not count itself, and before the update so
    // the old pointer is not read there.
    grid[x][y] = nullptr;
    bool shownElsewhere = false;
    for (int cx = 0; cx < 4; ++cx)
        for (int cy = 0; cy < 4; ++cy)
            if (grid[cx][cy] && grid[cx][cy]->ItemID() == id) shownElsewhere = true;
    // A second copy shares the held instance: it stays held while another slot shows it.
    if (!shownElsewhere) {
        if (PlayerBlesses* holder = holder_.get()) holder->RemoveBlessing(id);
        DropRecords(id);
    }
    UpdateBoardState(grid);
}

// Turns slot indices back into coordinates: slot 6 is x = 6 % 4 = 2, y = 6 / 4 = 1. An unknown
// line gives four nulls, which FindCommonTagsInLine treats as incomplete.
std::array<BlessInstance*, 4> BingoManager::GetBlessingsInLine(BingoLine line,
                                                               const BlessBoard& grid) {
    std::array<BlessInstance*, 4> members{};
    int index = static_cast<int>(line);
    if (index < 0 || index >= kBingoLineCount) return members;
    for (size_t i = 0; i < 4; ++i) {
        int slot = kBingoLineSlots[static_cast<size_t>(index)][i];
        members[i] = grid[slot % 4][slot / 4];
    }
    return members;
}

// Intersects the members' active tags. A member with Oblivion is passed over and so does not
// narrow the result: tags {A, B}, {B, C}, Oblivion and {B} leave {B}. One empty slot gives an
// empty set, and so do four Oblivion members, since none supplies a starting set.
std::set<BlessTag> BingoManager::FindCommonTagsInLine(
    const std::array<BlessInstance*, 4>& members) {
    std::set<BlessTag> common;
    bool first = true;
    for (BlessInstance* member : members) {
        if (!member) return {};
        if (member->ActiveTags().contains(BlessTag::Oblivion)) continue;
        if (first) {
            common = member->ActiveTags();
            first = false;
            continue;
        }
        std::erase_if(common,
                      [member](BlessTag tag) { return !member->ActiveTags().contains(tag); });
    }
    return common;
}

std::set<BingoLine> BingoManager::FindAllCompletedLines(const BlessBoard& grid) const {
    std::set<BingoLine> lines;
    for (int i = 0; i < kBingoLineCount; ++i) {
        auto line = static_cast<BingoLine>(i);
        // A line counts as completed once at least one tag is common to it.
        if (!FindCommonTagsInLine(GetBlessingsInLine(line, grid)).empty()) lines.insert(line);
    }
    return lines;
}

// Each common tag adds one grade to the members that carry it. An Oblivion member that lacks the
// tag helps complete the line but gains nothing for it. Bonuses add up across lines: a blessing
// where a completed row and column cross, both on the same tag, gets 2.
void BingoManager::ApplyBonusGradeForLine(BingoLine line, const BlessBoard& grid) const {
    std::array<BlessInstance*, 4> members = GetBlessingsInLine(line, grid);
    for (BlessTag tag : FindCommonTagsInLine(members))
        for (BlessInstance* member : members)
            if (member && member->ActiveTags().contains(tag)) member->AddBonusGradeForTag(tag, 1);
}

void BingoManager::RecalculateAllBingosAndGrades() {
    BlessBoard grid = GetCurrentBoardState();
    // All bonuses are reset before any line is applied; otherwise each recalculation would add to
    // the last one's grades.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (grid[x][y]) grid[x][y]->ResetAllBonusGrades();
    completedLines = FindAllCompletedLines(grid);
    for (BingoLine line : completedLines)
        ApplyBonusGradeForLine(line, grid);
    // Comes last so the buffs are reapplied with the final grades.
    if (PlayerBlesses* holder = holder_.get()) holder->ReapplyAllBuffs();
    engine::Log::Info("빙고 상태가 재계산되었습니다.");
}

void BingoManager::LoadFromRuntime(Player& player) {
    // Registering comes first: without a holder the snapshot below would be empty, and storing it
    // would zero the loaded ids.
    RegisterPlayer(&player);
    UpdateBoardState(GetCurrentBoardState());
}

void BingoManager::CleanUp() {
    // Dropped first, so the snapshot sent to listeners at the end is empty.
    holder_ = nullptr;
    BoardIds().assign(kBoardSlotCount, 0);
    Checkpoint();
    completedLines.clear();
    GetCursedSlots().assign(kBoardSlotCount, false);
    if (EventManager* events = EventManager::TryGetInstance())
        events->OnBoardUpdated.Invoke(GetCurrentBoardState());
}

void BingoManager::InitializeCursedSlots(int curseCount) {
    std::vector<bool>& flags = GetCursedSlots();
    flags.assign(kBoardSlotCount, false);
    // Shuffles all slot indices and curses the first ones, so the chosen slots are distinct
    // without redrawing. Each step swaps position i with a random one from i onward.
    std::vector<int> slots(kBoardSlotCount);
    for (int i = 0; i < kBoardSlotCount; ++i)
        slots[static_cast<size_t>(i)] = i;
    for (int i = 0; i < kBoardSlotCount - 1; ++i)
        std::swap(slots[static_cast<size_t>(i)],
                  slots[static_cast<size_t>(engine::Random::Range(i, kBoardSlotCount))]);
    // The clamp turns a negative count into no curses and one beyond the board into a curse on
    // every slot.
    for (int i = 0; i < std::clamp(curseCount, 0, kBoardSlotCount); ++i)
        flags[static_cast<size_t>(slots[static_cast<size_t>(i)])] = true;
    Checkpoint();
    if (EventManager* events = EventManager::TryGetInstance())
        events->OnBoardUpdated.Invoke(GetCurrentBoardState());
}

// Indices come out in ascending order; with GetNormalSlotIndices they cover each slot exactly
// once.
std::vector<int> BingoManager::GetCursedSlotIndices() {
    std::vector<int> indices;
    for (int i = 0; i < kBoardSlotCount; ++i)
        if (GetCursedSlots()[static_cast<size_t>(i)]) indices.push_back(i);
    return indices;
}

std::vector<int> BingoManager::GetNormalSlotIndices() {
    std::vector<int> indices;
    for (int i = 0; i < kBoardSlotCount; ++i)
        if (!GetCursedSlots()[static_cast<size_t>(i)]) indices.push_back(i);
    return indices;
}
