/*
 * Exercises the two in-place repairs of a save document: ValidateAndRepair, which returns a report
 * of repair lines and warnings, and FitBoardArrays, which returns whether it changed anything.
 * Most tests take the default document or a continuable run, damage a few fields, repair, then
 * compare the fields and the exact report text. Because a missing chapter seed is drawn at random,
 * the fixture scripts the random source so that the drawn seed is 1. Several tests pin down what
 * the repair must leave alone.
 */
#include "core/save/save_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/game_save_data.h"
#include "engine/util/random.h"

namespace {

// Compared whole against the report's warnings, so a change of wording in the repair has to be
// made here too.
const std::string kInconsistentRun =
    "[SaveLoad] Inconsistent save: runInProgress=true but current stage data invalid. "
    "Disabling continue.";

// A run that may be continued: a stage with rooms, a seed, a position and run karma.
GameSaveData RunInProgress() {
    GameSaveData data = CreateDefaultGameData();
    // Any seed other than 0 counts as present; with 0 the repair would draw one and the document
    // would no longer be sound.
    data.progress.linearChapterState->chapterSeed = 321;
    data.progress.currentStageIndex = 2;
    data.progress.currentFloorInStage = 1;
    // The room list must not be empty, since a stage without rooms cannot be continued and would
    // end the run.
    data.progress.currentStageData =
        StageData{3, StageType::Combat, {RoomType::Start, RoomType::Combat}};
    data.meta.runInProgress = true;
    data.meta.runtimeKarmaPoints = 12;
    data.meta.runtimeKarmaGrade = 2;
    data.meta.runtimeChapterLoop = 1;
    return data;
}

// Installs a scripted random source around each test, so that repair lines naming a drawn seed
// have a fixed text.
class SaveRepairTest : public ::testing::Test {
  protected:
    // Every seed draw returns the lowest value.
    engine::ScriptedRandomSource random_{std::vector<uint32_t>{0}};
    // Built from random_, so it must be declared after it; destruction in reverse order then ends
    // the scope while the source still exists.
    engine::ScopedRandomSource scope_{random_};
};

TEST_F(SaveRepairTest, DefaultDocumentOnlyGetsASeed) {
    GameSaveData data = CreateDefaultGameData();
    const RepairReport report = ValidateAndRepair(data);
    EXPECT_EQ(report.repairs,
              (std::vector<std::string>{"progress.linearChapterState.chapterSeed: 0 -> 1"}));
    EXPECT_TRUE(report.warnings.empty());
    // Comparing whole documents also catches a change that the report does not mention.
    GameSaveData expected = CreateDefaultGameData();
    expected.progress.linearChapterState->chapterSeed = 1;
    EXPECT_EQ(data, expected);
}

TEST_F(SaveRepairTest, SoundDocumentIsLeftAlone) {
    GameSaveData data = RunInProgress();
    const RepairReport report = ValidateAndRepair(data);
    // The streamed front() is evaluated only when the expectation fails, so an empty repair list
    // is not touched on success.
    EXPECT_FALSE(report.Changed()) << report.repairs.front();
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(data, RunInProgress());
}

TEST(SaveRepairSeed, DrawnSeedSpansOneTo2147483646) {
    // The lowest and highest 32-bit words map to the ends of the seed range. Neither end is 0,
    // which would read as a missing seed at the next repair.
    for (auto [word, seed] : {std::pair{0u, 1}, std::pair{0xFFFFFFFFu, 2147483646}}) {
        engine::ScriptedRandomSource random(std::vector<uint32_t>{word});
        engine::ScopedRandomSource scope(random);
        GameSaveData data = CreateDefaultGameData();
        ValidateAndRepair(data);
        EXPECT_EQ(data.progress.linearChapterState->chapterSeed, seed);
    }
}

// Creation has to come before the seed step: the new state starts with seed 0, which is then
// repaired to 1, giving two report lines in that order. The state takes its chapter from
// currentChapter, here Sewer, reported as 22.
TEST_F(SaveRepairTest, MissingChapterStateIsCreatedForTheCurrentChapter) {
    GameSaveData data = CreateDefaultGameData();
    data.progress.currentChapter = ChapterType::Sewer;
    data.progress.linearChapterState.reset();
    const RepairReport report = ValidateAndRepair(data);
    ASSERT_TRUE(data.progress.linearChapterState);
    EXPECT_EQ(*data.progress.linearChapterState,
              (LinearChapterState{ChapterType::Sewer, 10, 10, 0, 1}));
    EXPECT_EQ(report.repairs, (std::vector<std::string>{
                                  "progress.linearChapterState: missing -> created for chapter 22",
                                  "progress.linearChapterState.chapterSeed: 0 -> 1"}));
}

TEST_F(SaveRepairTest, ChapterStateFieldsAreRepaired) {
    struct Case {
        LinearChapterState before;
        LinearChapterState after;
    };
    // In the first row 0 and -4 both become 10, while 3 and 9 stay. In the second, chapter None
    // takes the current chapter, Kitchen, and the negative seed -9 is kept because only 0 counts
    // as missing. In the third, the fourth value stays -1 and seed 0 becomes 1.
    const std::vector<Case> cases = {
        {{ChapterType::Library, 0, -4, 3, 9}, {ChapterType::Library, 10, 10, 3, 9}},
        {{ChapterType::None, 1, 1, 0, -9}, {ChapterType::Kitchen, 1, 1, 0, -9}},
        {{ChapterType::Palace, -1, 0, -1, 0}, {ChapterType::Palace, 10, 10, -1, 1}},
    };
    for (const Case& c : cases) {
        GameSaveData data = CreateDefaultGameData();
        data.progress.currentChapter = ChapterType::Kitchen;
        data.progress.linearChapterState = c.before;
        ValidateAndRepair(data);
        EXPECT_EQ(*data.progress.linearChapterState, c.after)
            << static_cast<int>(c.before.chapterType);
        // The chapter is copied only towards the chapter state; a state for Library or Palace does
        // not alter currentChapter.
        EXPECT_EQ(data.progress.currentChapter, ChapterType::Kitchen);
    }
}

TEST_F(SaveRepairTest, NegativePositionIsZeroed) {
    GameSaveData data = RunInProgress();
    data.progress.currentStageIndex = -1;
    data.progress.currentFloorInStage = -7;
    const RepairReport report = ValidateAndRepair(data);
    EXPECT_EQ(data.progress.currentStageIndex, 0);
    EXPECT_EQ(data.progress.currentFloorInStage, 0);
    EXPECT_EQ(report.repairs, (std::vector<std::string>{"progress.currentStageIndex: -1 -> 0",
                                                        "progress.currentFloorInStage: -7 -> 0"}));
    // A bad position alone does not end the run, because its stage still has rooms to continue in.
    EXPECT_TRUE(data.meta.runInProgress);
}

TEST_F(SaveRepairTest, RunWithoutAStageToContinueInIsEnded) {
    GameSaveData noStage = RunInProgress();
    noStage.progress.currentStageData.reset();
    GameSaveData noRooms = RunInProgress();
    noRooms.progress.currentStageData->roomSequence.clear();

    for (GameSaveData* data : {&noStage, &noRooms}) {
        const RepairReport report = ValidateAndRepair(*data);
        EXPECT_EQ(report.warnings, std::vector<std::string>{kInconsistentRun});
        EXPECT_FALSE(data->meta.runInProgress);
        // A stage with an empty room list is dropped altogether, not kept as an empty shell.
        EXPECT_FALSE(data->progress.currentStageData);
        EXPECT_EQ(data->progress.currentStageIndex, 0);
        EXPECT_EQ(data->progress.currentFloorInStage, 0);
        EXPECT_EQ(data->meta.runtimeKarmaPoints, 0);
        EXPECT_EQ(data->meta.runtimeKarmaGrade, 0);
        // With the run ended, the last step clears the chapter loop too.
        EXPECT_EQ(data->meta.runtimeChapterLoop, 0);
        // What the run does not own stays.
        EXPECT_EQ(data->meta.runCount, 0);
        EXPECT_EQ(data->progress.currentChapter, ChapterType::Prison);
        EXPECT_EQ(data->progress.linearChapterState->chapterSeed, 321);
    }
    // A missing stage and a stage without rooms must end up as the same document.
    EXPECT_EQ(noStage, noRooms);
}

TEST_F(SaveRepairTest, UndefinedSideRoomKindBecomesBlessing) {
    struct Case {
        int stored;
        RoomType read;
    };
    // The check goes by defined values, not by a range: 7 lies between the valid 0 and 34 and is
    // still replaced.
    for (const Case& c : {Case{7, RoomType::Blessing}, Case{-1, RoomType::Blessing},
                          Case{0, RoomType::Empty}, Case{34, RoomType::Pot}}) {
        GameSaveData data = RunInProgress();
        data.progress.secretRoomType = static_cast<RoomType>(c.stored);
        ValidateAndRepair(data);
        EXPECT_EQ(data.progress.secretRoomType, c.read) << c.stored;
    }
}

TEST_F(SaveRepairTest, RunKarmaIsClearedWhenNoRunIsInProgress) {
    GameSaveData data = RunInProgress();
    data.meta.runInProgress = false;
    // Play time is not cleared along with karma and the chapter loop, so these seconds must still
    // be there afterwards.
    data.meta.runtimePlaySeconds = 30;
    const RepairReport report = ValidateAndRepair(data);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(data.meta.runtimeKarmaPoints, 0);
    EXPECT_EQ(data.meta.runtimeKarmaGrade, 0);
    EXPECT_EQ(data.meta.runtimeChapterLoop, 0);
    EXPECT_EQ(data.meta.runtimePlaySeconds, 30);
    // Unlike a run ended for lack of a stage, a run already marked as over keeps its stage and
    // position, and no warning is given.
    EXPECT_TRUE(data.progress.currentStageData);
    EXPECT_EQ(data.progress.currentFloorInStage, 1);
}

// Guards against the repair growing too broad: wrong array lengths, undefined enumeration values
// other than the side room kind, and negative gold all pass through unreported.
TEST_F(SaveRepairTest, BoardBlessingsChapterAndOtherEnumerationsAreLeftAsTheyAre) {
    GameSaveData data = RunInProgress();
    data.player1.bingoBoard = {1, 2, 3};
    data.player1.cursedSlots.assign(20, true);
    data.player1.playerType = static_cast<PlayerType>(7);
    data.player1.ownedBlessings = {BlessSaveData{5, -3, {static_cast<BlessTag>(9)}, 0.0f}};
    data.progress.currentChapter = static_cast<ChapterType>(99);
    data.progress.linearChapterState->chapterType = static_cast<ChapterType>(98);
    data.inventory.gold = -5;
    // Copied after the odd values are set, so the comparison shows that they survive.
    const GameSaveData before = data;
    EXPECT_FALSE(ValidateAndRepair(data).Changed());
    EXPECT_EQ(data, before);
}

TEST(FitBoardArrays, PadsOrCutsBothArraysToSixteen) {
    PlayerSave player;
    // A new PlayerSave already has both arrays at 16 entries, so nothing changes and the result is
    // false.
    EXPECT_FALSE(FitBoardArrays(player));

    player.bingoBoard = {4, 5};
    player.cursedSlots.assign(20, true);
    // Both directions in one call: the board grows from 2 to 16 entries with zeros after 4 and 5,
    // and the slots shrink from 20 to 16, keeping their values.
    EXPECT_TRUE(FitBoardArrays(player));
    std::vector<int> board(16, 0);
    board[0] = 4;
    board[1] = 5;
    EXPECT_EQ(player.bingoBoard, board);
    EXPECT_EQ(player.cursedSlots, std::vector<bool>(16, true));

    // Empty arrays are simply short ones, filled up with 0 and false.
    player.bingoBoard.clear();
    player.cursedSlots.clear();
    EXPECT_TRUE(FitBoardArrays(player));
    EXPECT_EQ(player.bingoBoard, std::vector<int>(16, 0));
    EXPECT_EQ(player.cursedSlots, std::vector<bool>(16, false));
}

}  // namespace
