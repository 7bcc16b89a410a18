/*
 * Follows run state between three places: the runtime mirror (run), the document in memory and the
 * save file. SaveCheckpoint with RuntimeAlways commits the mirror to the document and writes it,
 * while LoadSaveIntoRuntime goes the other way. Item stacks and blessings are shared records, so a
 * change through one side shows in the other, whereas gold and the board are separate copies. The
 * remaining tests cover resets, progress snapshots, play time and the chosen player kind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/save/held_blessings.h"
#include "tests/core/save/save_test_support.h"

namespace {

using save_test::SaveManagerTest;

// The initializer of run is evaluated before the constructor body, so the mirror exists before the
// document is loaded. Tests go on using this reference after later loads, which therefore have to
// refill the same mirror object, not replace it.
class SaveRuntimeTest : public SaveManagerTest {
  protected:
    SaveRuntimeTest() { save.InitializeFromLocal(); }
    SaveLoadDataManager::RunRuntime& run = save.EnsureRuntime();
};

TEST_F(SaveRuntimeTest, ACommitWithoutAPlayerKeepsTheMirrorsBlessings) {
    // A game flow with no character spawned yet (between a despawn and the next spawn).
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    // The committed player kind, and the id text derived from it, come from the game flow even
    // when no character exists.
    game.currentPlayerType = PlayerType::Archer;
    ASSERT_EQ(game.GetCharacterByIndex(0), nullptr);

    run.blessings = {BlessSaveData{301, 2, {BlessTag::Time}, 1.5f}, BlessSaveData{302, 1, {}, 0}};
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);

    const PlayerSave& player = save.CurrentGameData().player1;
    ASSERT_EQ(player.ownedBlessings.size(), 2u);
    // Checks identity, not equal contents: the document holds the very record the mirror holds.
    // The file comparison below can only be by value.
    EXPECT_TRUE(player.ownedBlessings[0].SameRecord(run.blessings[0]));
    EXPECT_EQ(player.playerType, PlayerType::Archer);
    EXPECT_EQ(player.playerId, "PlayerTypeArcher");
    EXPECT_EQ(ReadBackSaveFile().player1.ownedBlessings, run.blessings);
}

// The character layer's blessing holder, as the commit finds it on player 0.
struct BlessingHolder : engine::Component, IHeldBlessings {
    std::vector<BlessSaveData> held;
    std::vector<BlessSaveData> HeldBlessingsForSave() const override { return held; }
};

TEST_F(SaveRuntimeTest, ACommitWithAPlayerTakesTheBlessingsItHolds) {
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    engine::GameObject& body = runtime.CreateGameObject("Player");
    BlessingHolder& holder = body.AddComponent<BlessingHolder>();
    holder.held = {BlessSaveData{777, 3, {BlessTag::Joker}, 0}};
    // The game flow keeps the character by its own type, which this layer does not define;
    // only the address is kept and compared.
    game.AddPlayer(*reinterpret_cast<Player*>(&holder), holder);
    ASSERT_NE(game.GetCharacterByIndex(0), nullptr);

    // Differs from the held blessing on purpose: the document must end up with 777 from the holder
    // and not 301 from the mirror.
    run.blessings = {BlessSaveData{301, 2, {}, 0}};
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    const PlayerSave& player = save.CurrentGameData().player1;
    ASSERT_EQ(player.ownedBlessings.size(), 1u);
    EXPECT_EQ(*player.ownedBlessings[0], holder.held[0]);
}

TEST_F(SaveRuntimeTest, TheChapterLoopRoundTripsThroughTheFile) {
    // A run in progress needs a stage with rooms; otherwise repairing the loaded document ends the
    // run and zeroes the chapter loop this test looks for.
    save.Progress()->currentStageData = StageData{1, StageType::Combat, {RoomType::Start}};
    save.BeginRun();
    EXPECT_EQ(save.Meta()->runCount, 1);
    run.chapterLoop = 3;
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    EXPECT_EQ(ReadBackSaveFile().meta.runtimeChapterLoop, 3);

    save.InitializeFromLocal();
    // Zeroed after the file is read again, so that the 3 seen below can only come from
    // LoadSaveIntoRuntime.
    run.chapterLoop = 0;
    save.LoadSaveIntoRuntime();
    EXPECT_EQ(run.chapterLoop, 3);
}

TEST_F(SaveRuntimeTest, LoadingIntoTheMirrorSharesStacksAndBlessingsAndCopiesTheBoard) {
    GameSaveData& data = save.CurrentGameData();
    data.inventory.gold = 9;
    data.inventory.items = {ItemStackSave{7, 2, "", 0, {}}};
    data.player1.ownedBlessings = {BlessSaveData{301, 1, {}, 0}};
    // Only the id text is set here, and the mirror's kind follows it to Mage.
    data.player1.playerId = "PlayerTypeMage";
    data.player1.currentHp = 4;
    data.player1.bingoBoard[3] = 301;
    // Negative karma is raised to 0 on its way into the mirror.
    data.meta.runtimeKarmaPoints = -5;
    data.meta.runtimePlaySeconds = 30;
    save.LoadSaveIntoRuntime();

    EXPECT_EQ(run.inventory.gold, 9);
    EXPECT_TRUE(run.inventory.items[0].SameRecord(data.inventory.items[0]));
    EXPECT_TRUE(run.blessings[0].SameRecord(data.player1.ownedBlessings[0]));
    EXPECT_EQ(run.player1.playerType, PlayerType::Mage);
    EXPECT_EQ(run.player1.hp, 4);
    EXPECT_EQ(run.bingo[3], 301);
    EXPECT_EQ(run.karmaPoints, 0);
    EXPECT_EQ(run.playSeconds, 30);
    // Writing to the mirror's board must not reach the document, unlike a write through a shared
    // stack or blessing.
    run.bingo[3] = 0;
    EXPECT_EQ(data.player1.bingoBoard[3], 301);
}

TEST_F(SaveRuntimeTest, AMetaOnlyWriteCarriesAStacksNewQuantityButNotTheMirrorsGold) {
    run.inventory.gold = 10;
    run.inventory.items = {ItemStackSave{7, 1, "", 0, {}}};
    // This commit makes the document and the mirror share the stack record, which the second half
    // of the test depends on.
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);

    run.inventory.gold = 99;
    run.inventory.items[0]->quantity = 5;
    // MetaOnly does not commit the mirror, so gold stays at 10 in the file. The quantity 5 gets
    // there anyway, because it was set in the shared record.
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    GameSaveData written = ReadBackSaveFile();
    EXPECT_EQ(written.inventory.gold, 10);
    EXPECT_EQ(written.inventory.items[0]->quantity, 5);
}

// Addresses are compared, so a separate record for Player2 would fail even with equal contents.
TEST_F(SaveRuntimeTest, BothPlayerIndicesResolveToTheOneRecord) {
    EXPECT_EQ(&save.GetPlayerRuntime(PlayerIndex::Player2),
              &save.GetPlayerRuntime(PlayerIndex::Player1));
    EXPECT_EQ(&save.GetPlayerRuntime(PlayerIndex::Player1), &save.Runtime().player1);
}

TEST_F(SaveRuntimeTest, PlayTimeIsAddedToTheTotalWithinTheIntRange) {
    struct Case {
        int total;
        int run;
        int expected;
    };
    // INT_MAX - 1000 plus 1000 just fits, while INT_MAX - 999 plus 1000 would be one too many and
    // is capped without overflowing. The lower limit applies to the sum: -50 + 10 is -40 and gives
    // 0, not 10.
    for (const Case& c : {Case{INT_MAX - 1000, 1000, INT_MAX}, Case{INT_MAX - 999, 1000, INT_MAX},
                          Case{INT_MAX - 1001, 1000, INT_MAX - 1}, Case{100, 50, 150},
                          Case{INT_MAX, INT_MAX, INT_MAX}, Case{-50, 10, 0}}) {
        save.Meta()->totalPlaySeconds = c.total;
        // The same seconds stand in the document and the mirror but count once: 100 and 50 give
        // 150, not 200. Both are then cleared, so a second call cannot add them again.
        save.Meta()->runtimePlaySeconds = c.run;
        run.playSeconds = c.run;
        save.AccumulateAndClearRuntimePlayTime();
        EXPECT_EQ(save.Meta()->totalPlaySeconds, c.expected) << c.total << " + " << c.run;
        EXPECT_EQ(run.playSeconds, 0);
        EXPECT_EQ(save.Meta()->runtimePlaySeconds, 0);
    }
}

TEST_F(SaveRuntimeTest, TheFreshStartResetKeepsTheKindAndTheCurses) {
    run.player1.playerType = PlayerType::Mage;
    run.player1.hp = 8;
    run.cursedSlots[2] = true;
    run.bingo[1] = 5;
    run.blessings = {BlessSaveData{}};
    run.playSeconds = 40;
    run.chapterLoop = 2;
    // The -4 is passed for karma points and comes out as 0, while grade 2 is taken as given. Hit
    // points, board, blessings, play time and chapter loop are reset; the player kind and cursed
    // slots survive.
    save.InitRuntimeDefaults(0, 3, 100, true, true, true, true, -4, 2);
    EXPECT_EQ(run.inventory.keys, 3);
    EXPECT_EQ(run.inventory.pickaxes, 100);
    EXPECT_EQ(run.player1.playerType, PlayerType::Mage);
    EXPECT_EQ(run.player1.hp, 0);
    EXPECT_TRUE(run.cursedSlots[2]);
    EXPECT_EQ(run.bingo, std::vector<int>(16, 0));
    EXPECT_TRUE(run.blessings.empty());
    EXPECT_EQ(run.karmaPoints, 0);
    EXPECT_EQ(run.karmaGrade, 2);
    EXPECT_EQ(run.playSeconds, 0);
    EXPECT_EQ(run.chapterLoop, 0);
}

TEST_F(SaveRuntimeTest, ClearingProgressKeepsTheChapterStateAndASnapshotPutsTheRunBack) {
    ProgressSave& progress = *save.Progress();
    progress.currentChapter = ChapterType::Sewer;
    progress.currentStageIndex = 2;
    progress.currentFloorInStage = 1;
    progress.currentStageData =
        StageData{3, StageType::Combat, {RoomType::Start, RoomType::Combat}};
    progress.rooms = {RoomMinimalSave{0, RoomType::Start, "Start_A", 3}};
    progress.completedStageIndices = {0, 1};
    save.Meta()->runInProgress = true;
    // Must be taken before the clearing, as it is the only copy of the run to restore from.
    SaveLoadDataManager::ProgressSnapshot snapshot = save.TakeProgressSnapshot();
    EXPECT_TRUE(save.HasRunnableProgress(snapshot));

    // Clears the stage and rooms and returns the chapter to Prison, but leaves the completed stage
    // indices and the chapter state in place.
    save.ClearProgressOnly();
    EXPECT_FALSE(save.HasRunnableProgress());
    EXPECT_EQ(save.CurrentChapter(), ChapterType::Prison);
    EXPECT_TRUE(save.Progress()->rooms.empty());
    EXPECT_EQ(save.Progress()->completedStageIndices, (std::vector<int>{0, 1}));
    EXPECT_TRUE(save.Progress()->linearChapterState);

    save.RestoreProgress(snapshot);
    EXPECT_EQ(*save.Progress(), snapshot.progress);
    EXPECT_TRUE(save.HasRunnableProgress());
}

TEST_F(SaveRuntimeTest, AChosenKindIsStoredInTheDocumentAndTheMirror) {
    save.ApplySelectedPlayerType(PlayerType::Archer);
    EXPECT_EQ(save.Player1()->playerId, "PlayerTypeArcher");
    EXPECT_EQ(run.player1.playerType, PlayerType::Archer);
    EXPECT_EQ(save.GetSavedPlayerType(), PlayerType::Archer);
    // An undefined kind is stored as Warrior.
    save.ApplySelectedPlayerType(static_cast<PlayerType>(5));
    EXPECT_EQ(save.GetSavedPlayerType(), PlayerType::Warrior);
    RunFrames(20);
    // Two choices made without a frame between them lead to a single write, not one each.
    EXPECT_EQ(writeFrames.size(), 1u);
}

}  // namespace
