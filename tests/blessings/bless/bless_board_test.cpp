/*
 * Checks the 4 x 4 board: which lines complete and what grades they give, and that effects,
 * modifiers, saved records and held blessings stay in step as the board changes. Fill and the
 * fixture's Confirm put copies on slots, where slot s is column s % 4 and row s / 4, so slot 5 is
 * cell 1,1. Most tests change the board, which rebuilds the effects, and then look for leftovers
 * on the player, the holder and the save mirror. The respawn tests load the blessings first and
 * the board second.
 */
#include <gtest/gtest.h>

#include "combat/conditions/condition_handler.h"
#include "combat/movement/character_move.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;

class BlessBoardTest : public bless_testing::BlessTest {
  protected:
    // Distinct stat-only blessings, each holding `tag`, confirmed onto their slots.
    std::vector<std::shared_ptr<BlessInstance>> Fill(
        const std::vector<std::pair<int, BlessTag>>& slots) {
        std::vector<std::shared_ptr<BlessInstance>> copies;
        for (auto [slot, tag] : slots) {
            // The id comes from the slot, so slots must differ within a test for the blessings to
            // be distinct. The values make grades visible: grade 0 gives 1, grade 1 gives 2.
            auto asset =
                Register(MakeBless(100 + slot, "DoubleAxeBuff", {Values(tag, {1, 2, 3, 4})}));
            copies.push_back(Copy(asset, tag));
            Confirm(copies.back(), slot);
        }
        // In the order of the slots argument, not in board order, so callers index by their own
        // list.
        return copies;
    }
};

// Slots 1, 5, 9 and 13 make up column 1. The Oblivion copy in slot 9 stands in for Time so the
// line completes and the three Time copies rise to grade 1, while it stays at its base grade for
// both tags.
TEST_F(BlessBoardTest, AnOblivionMemberCompletesTheLineAndGainsNothing) {
    auto column = Fill(
        {{1, BlessTag::Time}, {5, BlessTag::Time}, {9, BlessTag::Oblivion}, {13, BlessTag::Time}});
    EXPECT_TRUE(bingo.completedLines.contains(BingoLine::Col1));
    for (size_t i : {0u, 1u, 3u})
        EXPECT_EQ(column[i]->GetGradeForTag(BlessTag::Time), 1) << i;
    EXPECT_EQ(column[2]->GetGradeForTag(BlessTag::Time), column[2]->BaseGrade());
    EXPECT_EQ(column[2]->GetGradeForTag(BlessTag::Oblivion), column[2]->BaseGrade());
    EXPECT_FALSE(log.ContainsSubstring("활성화되지 않은 태그")) << "no offer to the wildcard";
}

TEST_F(BlessBoardTest, ASlotOnTwoCompleteLinesGainsTwo) {
    std::vector<std::pair<int, BlessTag>> slots;
    // Slots 8 to 11 fill row 2, and 3, 7 and 15 fill column 3 together with 11. Slot 11 lies on
    // both lines and gains 2, the others 1.
    for (int slot : {8, 9, 10, 11, 3, 7, 15})
        slots.emplace_back(slot, BlessTag::Scale);
    auto copies = Fill(slots);
    EXPECT_EQ(bingo.completedLines, (std::set<BingoLine>{BingoLine::Row2, BingoLine::Col3}));
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->GetGradeForTag(BlessTag::Scale), slots[i].first == 11 ? 2 : 1)
            << slots[i].first;
}

TEST_F(BlessBoardTest, LinesWithoutASharedTagOrWithAGapDoNotComplete) {
    // Row 0 is full but its last tag differs; row 1 shares Power but slot 7 is empty.
    Fill({{0, BlessTag::Chance},
          {1, BlessTag::Chance},
          {2, BlessTag::Chance},
          {3, BlessTag::Power},
          {4, BlessTag::Power},
          {5, BlessTag::Power},
          {6, BlessTag::Power}});
    EXPECT_TRUE(bingo.completedLines.empty());
    // Row 2 stays empty, so no column can complete through these wildcards and only row 3 is being
    // tested.
    Fill({{12, BlessTag::Oblivion},
          {13, BlessTag::Oblivion},
          {14, BlessTag::Oblivion},
          {15, BlessTag::Oblivion}});
    EXPECT_TRUE(bingo.completedLines.empty()) << "four wildcards complete nothing";
}

TEST_F(BlessBoardTest, AStatBlessingFollowsItsGradeAndLeavesNothingWhenRemoved) {
    auto copies = Fill({{0, BlessTag::Power}, {1, BlessTag::Power}, {2, BlessTag::Power}});
    // Finds the modifier by the copy that caused it; -1 means that the copy has none, as the
    // values used here are all positive.
    auto attackOf = [&](const BlessInstance& copy) {
        for (const auto& m : player->attributeSystem()->Modifiers(StatType::Attack))
            if (m->Source == StatSource(&copy)) return m->Value;
        return -1.0f;
    };
    EXPECT_EQ(attackOf(*copies[0]), 1);
    EXPECT_EQ(ModifiersOn(StatType::Attack).size(), 3u);
    // The fourth Power fills row 0 and lifts each member to grade 1. Four modifiers afterwards,
    // not seven, show that the old three were taken off first.
    Fill({{3, BlessTag::Power}});
    EXPECT_EQ(attackOf(*copies[0]), 2) << "the rebuild replaced grade 0 by grade 1";
    EXPECT_EQ(ModifiersOn(StatType::Attack).size(), 4u);
    // This also breaks the line, so the copies left on the board drop back to grade 0 and value 1.
    bingo.RemoveBlessingFromBoard(0, 0);
    EXPECT_EQ(attackOf(*copies[0]), -1);
    EXPECT_EQ(attackOf(*copies[1]), 1);
    EXPECT_EQ(holder->Find(copies[0]->ItemID()), nullptr);
    for (const auto& condition : player->conditionHandler()->activeEffects())
        EXPECT_NE(condition->Owner(), StatSource(copies[0].get()));
}

TEST_F(BlessBoardTest, BoardChangesLeaveOneEffectPerBlessingAndNoStaleHandlers) {
    auto decimal = Register(MakeBless(200, "DecimalSystemBuff", {Values(BlessTag::Scale, {3})}));
    auto copy = Copy(decimal, BlessTag::Scale);
    Confirm(copy, 0);
    Fill({{5, BlessTag::Power}});
    // Placing twice and moving once gives the effect several chances to subscribe again; each
    // event must still have one handler. The stat-only blessing from Fill adds no active effect,
    // hence the count of 1 with two blessings held.
    bingo.MoveBlessing(1, 1, 2, 2);
    EXPECT_EQ(holder->activeEffects().size(), 1u);
    EXPECT_EQ(events.OnRoomEnter.size(), 1u);
    EXPECT_EQ(player->moveSystem()->OnMoveEnd.size(), 1u);
    EXPECT_EQ(copy->OnGradeUpgraded.size(), 1u);
    holder->ClearAllArtifacts(false);
    EXPECT_TRUE(events.OnRoomEnter.empty());
    EXPECT_TRUE(player->moveSystem()->OnMoveEnd.empty());
    EXPECT_TRUE(copy->OnGradeUpgraded.empty());
}

TEST_F(BlessBoardTest, ARebuildInsideAnEventReachesNoCleanedUpEffect) {
    // A handler ahead of the effect rebuilds all effects: the old effect, still in this
    // dispatch's snapshot, must not reset the counter (the new one is first called next time).
    auto rebuild = events.OnRoomEnter.Add([&](const Room*) { holder->ReapplyAllBuffs(); });
    auto decimal = Register(MakeBless(200, "DecimalSystemBuff", {Values(BlessTag::Scale, {5})}));
    auto copy = Copy(decimal, BlessTag::Scale, 37);
    Confirm(copy, 0);
    events.OnRoomEnter.Invoke(nullptr);
    EXPECT_EQ(copy->customStateValue(), 37);
    // The rebuild handler has to go first: while it is there, each dispatch would replace the live
    // effect before its turn came.
    events.OnRoomEnter.Remove(rebuild);
    events.OnRoomEnter.Invoke(nullptr);  // the live effect resets it
    EXPECT_EQ(copy->customStateValue(), 0);
}

TEST_F(BlessBoardTest, CountersAndTagsSurviveARespawn) {
    auto decimal = Register(MakeBless(200, "DecimalSystemBuff", {Values(BlessTag::Scale, {5})}));
    auto copy = Copy(decimal, BlessTag::Scale, 37);
    Confirm(copy, 0);
    // One finished move raises the counter from 37 to 38, and the save record must show it at
    // once.
    player->moveSystem()->OnMoveEnd.Invoke(*player, nullptr);
    // Nothing saves explicitly after this, so the restored tags prove that the mirror follows the
    // change by itself.
    copy->SetActiveTags({BlessTag::Scale, BlessTag::Power});
    ASSERT_EQ(save.Runtime().blessings.size(), 1u);
    EXPECT_EQ(save.Runtime().blessings[0]->customStateValue, 38);

    // A spawn refills the holder from the mirror.
    blesses.LoadFromRuntime(*player);
    // Loaded after the blessings, because the board's cells must point at the restored copies.
    bingo.LoadFromRuntime(*player);
    BlessInstance* restored = holder->Find(200);
    ASSERT_NE(restored, nullptr);
    // The old copy is still alive here, so a new object cannot share its address and the
    // comparison is reliable.
    EXPECT_NE(restored, copy.get());
    EXPECT_EQ(restored->customStateValue(), 38);
    EXPECT_EQ(restored->ActiveTags(), (std::set<BlessTag>{BlessTag::Power, BlessTag::Scale}));
    EXPECT_EQ(bingo.GetCurrentBoardState()[0][0], restored);
}

TEST_F(BlessBoardTest, ASharedBlessingStaysHeldWhileAnySlotShowsIt) {
    auto asset = Register(MakeBless(300, "DoubleAxeBuff", {Values(BlessTag::Power, {1, 2})}));
    auto copy = Copy(asset, BlessTag::Power);
    Confirm(copy, 0);
    auto second = Copy(asset, BlessTag::Power);
    Confirm(second, 5);  // a second copy resolves to the held one
    EXPECT_EQ(bingo.GetCurrentBoardState()[1][1], copy.get());

    bingo.RemoveBlessingFromBoard(0, 0);
    EXPECT_EQ(holder->Find(300), copy.get());
    EXPECT_EQ(save.Runtime().blessings.size(), 1u);
    EXPECT_EQ(bingo.GetCurrentBoardState()[1][1], copy.get());

    // Displacing a copy that another slot still shows keeps it too.
    auto other = Register(MakeBless(301, "DoubleAxeBuff", {Values(BlessTag::Power, {1})}));
    // Puts the copy on a second cell again, 2,0 beside 1,1, so that the newcomer can displace it
    // from one of them.
    Confirm(copy, 2);
    BlessBoard board = bingo.GetCurrentBoardState();
    auto newcomer = Copy(other, BlessTag::Power);
    board[2][0] = newcomer.get();
    blesses.ConfirmBlessingPlacement(*player, newcomer, copy.get(), board);
    EXPECT_EQ(holder->Find(300), copy.get());

    // This was the last cell showing 300, so now it leaves both the holder and the save, and only
    // 301 remains.
    bingo.RemoveBlessingFromBoard(1, 1);
    EXPECT_EQ(holder->Find(300), nullptr);
    ASSERT_EQ(save.Runtime().blessings.size(), 1u);
    EXPECT_EQ(save.Runtime().blessings[0]->itemId, 301);
}

TEST_F(BlessBoardTest, UniqueBlessingsAreRefusedForTheRestOfTheRunAndAfterAReload) {
    auto asset = Register(MakeBless(400, "DoubleAxeBuff", {Values(BlessTag::Power, {1})}));
    Confirm(Copy(asset, BlessTag::Power), 0);
    EXPECT_TRUE(blesses.IsBlessingGloballyAcquired(400));
    // The reload must bring the refusal back from the run's saved data; only CleanUpRunData lifts
    // it.
    blesses.LoadFromRuntime(*player);
    EXPECT_TRUE(blesses.IsBlessingGloballyAcquired(400));
    blesses.CleanUpRunData();
    EXPECT_FALSE(blesses.IsBlessingGloballyAcquired(400));
}

}  // namespace

namespace {

// A spawn on a player object that still holds its blessings (the flow's order: effects
// initialized, board registered, copies restored, board loaded) leaves one modifier each.
TEST_F(BlessBoardTest, ASpawnOnAHolderThatStillHoldsItsBlessingsLeavesOneModifierEach) {
    auto kept = Fill({{0, BlessTag::Power}});  // kept alive, as a popup or view may keep it
    ASSERT_EQ(ModifiersOn(StatType::Attack).size(), 1u);
    blesses.Initialize(*player);
    bingo.Initialize(*player);
    blesses.LoadFromRuntime(*player);
    bingo.LoadFromRuntime(*player);
    // The old copy is still alive, so its modifier would not vanish with it: a spawn that failed
    // to remove it would leave two here.
    EXPECT_EQ(ModifiersOn(StatType::Attack).size(), 1u);
    EXPECT_EQ(player->conditionHandler()->activeEffects().size(), 1u);
}

}  // namespace

namespace {

TEST_F(BlessBoardTest, TheHolderGivesTheSaveOneRecordPerHeldBlessingInAcquisitionOrder) {
    // Slot 3 is filled before slot 0, so a list in board order would put 100 first; acquisition
    // order gives 103, then 100.
    auto copies = Fill({{3, BlessTag::Scale}, {0, BlessTag::Chance}});
    // Changed after the placement, so both the holder's record and the mirror's must pick up the 4
    // later.
    copies[1]->SetCustomStateValue(4);
    std::vector<BlessSaveData> records = holder->HeldBlessingsForSave();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (BlessSaveData{103, 0, {BlessTag::Scale}, 0}));
    EXPECT_EQ(records[1], (BlessSaveData{100, 0, {BlessTag::Chance}, 4}));
    // The mirror's records hold the same.
    ASSERT_EQ(save.Runtime().blessings.size(), 2u);
    EXPECT_EQ(*save.Runtime().blessings[1], records[1]);
}

}  // namespace
