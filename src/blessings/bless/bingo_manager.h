#pragma once

#include <array>
#include <set>
#include <vector>

#include "blessings/bless/bingo_line.h"
#include "core/data/bless_tag.h"
#include "core/event_manager.h"
#include "core/save/player_save.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/object.h"

class PlayerBlesses;

// The board's rules. The board itself is item ids in the save manager's run mirror; grids
// handed out are snapshots built from it through the registered holder ([x][y], slot
// y * 4 + x). Every change goes through UpdateBoardState: ids written, lines and grades
// recounted, effects rebuilt, board event, checkpoint.
//
// A line is complete when its four slots are filled and its members other than Oblivion ones
// share a tag; it raises by 1, for each shared tag, the grade of each member holding that tag.
// An Oblivion member completes lines but gains nothing from them: the bonus is offered only
// to members that hold the tag.
class BingoManager : public Singleton<BingoManager>, public IBingoManager {
  public:
    std::set<BingoLine> completedLines;

    void Initialize(Player& player) override;
    void RegisterPlayer(Player* player);
    PlayerBlesses* targetPlayerBlesses() const { return holder_.get(); }

    BlessBoard GetCurrentBoardState() const;
    std::vector<bool>& GetCursedSlots();
    bool IsSlotCursed(int index);
    void CleanseSlot(int index);
    void UpdateBoardState(const BlessBoard& newState);
    void PlaceBlessing(BlessInstance* bless, int x, int y);
    void MoveBlessing(int fromX, int fromY, int toX, int toY);
    // Takes the blessing off the cell. It stays held while another slot shows its id; with its
    // last slot it leaves the holder and the run mirror's records.
    void RemoveBlessingFromBoard(int x, int y);
    void RecalculateAllBingosAndGrades();

    std::set<BingoLine> FindAllCompletedLines(const BlessBoard& grid) const;
    static std::set<BlessTag> FindCommonTagsInLine(const std::array<BlessInstance*, 4>& members);
    void ApplyBonusGradeForLine(BingoLine line, const BlessBoard& grid) const;
    static std::array<BlessInstance*, 4> GetBlessingsInLine(BingoLine line, const BlessBoard& grid);

    void LoadFromRuntime(Player& player) override;
    void CleanUp() override;
    void InitializeCursedSlots(int curseCount);
    std::vector<int> GetCursedSlotIndices();
    std::vector<int> GetNormalSlotIndices();

    // The board's ids (16), created when missing.
    std::vector<int>& BoardIds() const;
    // Whether a slot of the run mirror's board holds `itemID`.
    bool BoardHolds(int itemID);
    // Drops every record of `itemID` from the run mirror's blessings.
    static void DropRecords(int itemID);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    static void Checkpoint();
    void RaiseBoardEvent();

    engine::Ref<PlayerBlesses> holder_;
    // The board without a save manager (tests, tools).
    mutable std::vector<int> ownIds_ = std::vector<int>(kBoardSlotCount, 0);
    std::vector<bool> ownCurses_ = std::vector<bool>(kBoardSlotCount, false);
};
