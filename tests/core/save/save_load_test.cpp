/*
 * Feeds the manager save files in various states of damage and checks the document, the log and
 * the folder afterwards. A load reads the file over the default document, repairs values out of
 * range and logs what it changed. A file it cannot read is moved aside and the default document is
 * used; one from a newer version is copied before the first write replaces it. Most tests then
 * save and read the file back, since a repaired document must also survive the next round trip.
 * Helpers in the fixture count log lines and find the files kept aside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "core/save/untrusted_save_repair.h"
#include "tests/core/save/save_test_support.h"

namespace {

namespace fs = std::filesystem;
using save_test::SaveManagerTest;

// What the document of a load that found nothing usable looks like: the default document
// with a seed drawn by the repairs.
void ExpectRepairedDefaultDocument(const GameSaveData& data) {
    // The seed is random, so it is checked for its range and then copied into the expected
    // document; everything else can be compared as a whole.
    GameSaveData expected = CreateDefaultGameData();
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(data.progress.linearChapterState);
    int seed = data.progress.linearChapterState->chapterSeed;
    // Zero is excluded because the repairs treat it as a missing seed and draw a new one.
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 2147483646);
    expected.progress.linearChapterState->chapterSeed = seed;
    EXPECT_EQ(data, expected);
}

// Puts the given number of arrays inside one object: Nested(2) is {"meta": [[]]}. Nested(100) is
// therefore well past the depth limit of 64 while its syntax stays correct.
std::string Nested(int depth) {
    return "{\"meta\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
}

// Nine MiB are 9437184 characters, more than the limit of 8388608 bytes. The JSON itself is well
// formed, so size is the reason it gets refused.
std::string Huge() {
    return "{\"lastNoticeCheckDate\": \"" + std::string(9u * 1024 * 1024, 'x') + "\"}";
}

class SaveLoadTest : public SaveManagerTest {
  protected:
    // Counts matching lines, for tests where a message must appear exactly once and a plain
    // Contains would miss a repetition.
    size_t CountContaining(const std::string& text) const {
        size_t n = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos) ++n;
        return n;
    }
    // Matches by prefix because the rest of the name is a time stamp the test cannot predict.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("gameSave.json.corrupt-"))
                found.push_back(entry.path());
        return found;
    }
};

// Loading alone must not create a file: until something is saved, the folder stays empty.
TEST_F(SaveLoadTest, AMissingFileGivesTheDefaultDocumentAndWritesNothing) {
    save.InitializeFromLocal();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "[SaveLoad] No save file. Using default data."));
    EXPECT_TRUE(log.Contains("[SaveLoad] Initialized from local (or default if none)."));
    EXPECT_TRUE(save.IsInitialized());
    EXPECT_FALSE(save.IsAutoCommitSuppressed());
    ExpectRepairedDefaultDocument(save.CurrentGameData());
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveLoadTest, AWhiteSpaceFileGivesTheDefaultDocumentAndIsSimplyReplaced) {
    WriteSaveFile(" \n\t\r\n ");
    save.InitializeFromLocal();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SaveLoad] Save file empty. Recreating default data."));
    ExpectRepairedDefaultDocument(save.CurrentGameData());
    // Nothing in it to recover, so it is not kept aside.
    EXPECT_TRUE(AsideFiles().empty());
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    ExpectSaveFileHolds(save.CurrentGameData());
}

struct UnreadableCase {
    const char* name;
    std::string text;
    const char* reason;  // part of the failure's text
};

// GoogleTest finds this overload through the type's namespace. Without it a failing case would be
// shown as raw bytes of the struct instead of its name.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

// Combines the manager fixture with a parameter, so the test body runs once per damaged file.
class UnreadableSaveTest : public SaveLoadTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsKeptAsideBeforeAnythingIsWrittenAndTheDefaultDocumentIsUsed) {
    const UnreadableCase& c = GetParam();
    WriteSaveFile(c.text);
    save.InitializeFromLocal();

    // The middle of the message is the parser's or the file system's own wording, so the line is
    // recognized by its start, its end and the expected reason between them.
    bool failedLine = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Error &&
            entry.message.starts_with("[SaveLoad] Load failed: ") &&
            entry.message.ends_with(". Using default data.") &&
            entry.message.find(c.reason) != std::string::npos)
            failedLine = true;
    }
    EXPECT_TRUE(failedLine) << "no load failure naming \"" << c.reason << "\"";
    ExpectRepairedDefaultDocument(save.CurrentGameData());

    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Eight digits, a T, six digits and a Z: the name is exact to the second, so two failures
    // within one second ask for the same name.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(gameSave\.json\.corrupt-\d{8}T\d{6}Z)")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SaveLoad] Unreadable save kept as " + aside[0].string()));
    EXPECT_EQ(engine::testing::ReadFileBytes(aside[0]), c.text);
    // The file was moved, not copied: its bytes are under the new name and the old path is free.
    EXPECT_FALSE(fs::exists(SaveFile()));

    // The next write makes a new file beside the kept one.
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    ExpectSaveFileHolds(save.CurrentGameData());
    EXPECT_EQ(engine::testing::ReadFileBytes(aside[0]), c.text);
}

// The cases fail at different stages: syntax, the type of the root, a number, depth and size.
// 1e400 is valid JSON but exceeds the largest double, about 1.8e308. The names become part of the
// test names, so they may contain just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(UnreadableCase{"InvalidJson", "{bad", "parse error"},
                      UnreadableCase{"Truncated", "{\"meta\": {\"runCount\": 4", "parse error"},
                      UnreadableCase{"NotAnObject", "[1, 2, 3]", "expected a JSON object"},
                      UnreadableCase{"OverflowingNumber", "{\"meta\": {\"bgmVolume\": 1e400}}",
                                     "1e400"},
                      UnreadableCase{"NestedTooDeep", Nested(100), "nests deeper than 64"},
                      UnreadableCase{"OverTheSizeLimit", Huge(), "over the limit of 8388608"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return param.param.name; });

// Both loads normally fall in the same second and so want the same name; the second must find
// another one instead of replacing the first copy.
TEST_F(SaveLoadTest, ASecondUnreadableFileInTheSameSecondKeepsTheFirstCopy) {
    WriteSaveFile("{first");
    save.InitializeFromLocal();
    WriteSaveFile("{second");
    save.InitializeFromLocal();
    std::vector<std::string> kept;
    for (const fs::path& file : AsideFiles())
        kept.push_back(engine::testing::ReadFileBytes(file));
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second"}));
}

// A folder cannot be read as a save, and left in place it would block later writes to that path.
// Moving it aside lets the next checkpoint create a regular file.
TEST_F(SaveLoadTest, ASaveFileThatIsAFolderIsKeptAsideToo) {
    fs::create_directory(SaveFile());
    save.InitializeFromLocal();
    EXPECT_EQ(AsideFiles().size(), 1u);
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    EXPECT_TRUE(fs::is_regular_file(SaveFile()));
}

TEST_F(SaveLoadTest, ANewerVersionsSaveIsWarnedAboutAndCopiedAsideBeforeTheFirstWrite) {
    const std::string newer =
        R"({"version": 7, "inventory": {"gold": 50}, "fieldOfVersion7": {"kept": true}})";
    WriteSaveFile(newer);
    // A folder where the copy goes makes the copy fail: the newer file must then stay.
    fs::create_directories(folder / "gameSave.json.v7" / "in-the-way");
    save.InitializeFromLocal();
    EXPECT_EQ(CountContaining("[SaveLoad] The save is version 7, newer than this program's 1"), 1u);
    EXPECT_EQ(save.CurrentGameData().inventory.gold, 50);
    // The copy has to succeed before the original may be replaced. Here it cannot, so the save
    // reports failure and the file keeps its bytes, including the field this program does not
    // know.
    EXPECT_FALSE(save.SaveGame());
    EXPECT_EQ(ReadSaveFile(), newer);

    // Once the obstacle is gone the same manager can save: the earlier failure did not make it
    // forget that a copy is owed.
    fs::remove_all(folder / "gameSave.json.v7");
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(engine::testing::ReadFileBytes(folder / "gameSave.json.v7"), newer);
    // The rewritten file carries this program's version, 1, with the gold from the newer file
    // preserved.
    EXPECT_EQ(ReadBackSaveFile().version, 1);
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 50);
    // Copied once: a later save leaves the copy as the newer program wrote it.
    engine::testing::WriteFileBytes(folder / "gameSave.json.v7", newer + " ");
    // The added space makes the copy differ from both documents, so a renewed copy would be
    // noticed.
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(engine::testing::ReadFileBytes(folder / "gameSave.json.v7"), newer + " ");
}

// Version 1 equals the program's own, the boundary at which neither the warning nor the copy may
// appear.
TEST_F(SaveLoadTest, ASaveOfThisVersionIsNotCopied) {
    WriteSaveFile(R"({"version": 1, "inventory": {"gold": 50}})");
    save.InitializeFromLocal();
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(CountContaining("newer than this program"), 0u);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(SaveLoadTest, ASaveNearTheSizeLimitSavesAgainAfterLoading) {
    // Each just under the limit; written back whole and indented, each would be over it.
    const size_t limit = SaveReadLimits{}.maxBytes;
    // The cutLine is the part of the log message that names the shortened field and how many texts
    // were shortened in it.
    struct Case {
        std::string name;
        std::string text;
        std::string cutLine;
    };
    // Distinct ids, or the repairs would merge them before they are cut.
    std::string ids = R"({"meta": {"viewedNoticeIds": [)";
    // An id is its number followed by 8000 letters and wrapped in quotes, so id(0) is 8003
    // characters long.
    auto id = [](size_t n) { return "\"" + std::to_string(n) + std::string(8000, 'n') + "\""; };
    size_t idCount = 0;
    // Stops while there is still room for the id of this pass, the one appended after the loop,
    // the commas and the closing brackets. With 8388608 bytes to fill, that makes a little over a
    // thousand ids.
    for (; ids.size() + 2 * id(idCount).size() + 8 < limit - 100; ++idCount)
        ids += id(idCount) + ",";
    // The last id goes in without a comma, and the increment counts it too, since idCount is used
    // for the expected message below.
    ids += id(idCount++) + "]}}";
    const std::string longDate = R"({"meta": {"lastNoticeCheckDate": ")";
    // The first text ends up 7 bytes under the limit: the opening part, limit minus that part
    // minus 10 letters, and 3 closing characters. In the second, the list may itself be cut to
    // kMaxSaveListEntries, so the message is expected to count at most that many shortened texts.
    const std::vector<Case> cases = {
        {"one long text", longDate + std::string(limit - longDate.size() - 10, 'd') + "\"}}",
         "meta.lastNoticeCheckDate: 1 text of up to"},
        {"many long ids", ids,
         "meta.viewedNoticeIds[]: " + std::to_string(std::min(idCount, kMaxSaveListEntries)) +
             " texts of up to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.text.size(), limit);
        WriteSaveFile(c.text);
        // Cleared per case so that the count of one belongs to this load.
        log.Clear();
        save.InitializeFromLocal();
        EXPECT_EQ(CountContaining(c.cutLine), 1u);
        EXPECT_TRUE(save.SaveGame());
        GameSaveData back = ReadBackSaveFile();
        // The remainder is zero both for a text cut to exactly the maximum length and for the
        // empty date of the second case, so one check serves both.
        EXPECT_EQ(back.meta.lastNoticeCheckDate.size() % kMaxSaveTextLength, 0u);
        for (const std::string& viewed : back.meta.viewedNoticeIds)
            EXPECT_EQ(viewed.size(), kMaxSaveTextLength);
        // Saving must keep working on the file that the first save produced.
        EXPECT_TRUE(save.SaveGame()) << "and again";
    }
}

// Faulty entries are cheap to write, at three bytes apiece, so a file within the size limit can
// hold two million of them. The load must not turn them into two million log lines.
TEST_F(SaveLoadTest, TwoMillionBadBoardEntriesLoadWithABoundedLogAndSaveAgain) {
    const size_t entries = 2'000'000;
    std::string text = R"({"player1": {"bingoBoard": [)";
    text.reserve(entries * 3 + 64);
    // The first entry has no comma before it; the others bring their own. The board comes to just
    // under 6 million bytes, which leaves room for the long name below.
    for (size_t i = 0; i < entries; ++i)
        text += i == 0 ? "\"\"" : ",\"\"";
    // And a long name, which a repair would quote.
    text +=
        "]}, \"progress\": {\"rooms\": [{\"prefabName\": \"" + std::string(100'000, 'z') + "\"}]}}";
    ASSERT_LT(text.size(), SaveReadLimits{}.maxBytes);
    WriteSaveFile(text);
    log.Clear();
    save.InitializeFromLocal();
    EXPECT_LT(log.Entries().size(), 40u);
    // Five entries are reported one by one and the rest as a number: 2000000 - 5 gives 1999995.
    EXPECT_EQ(CountContaining("player1.bingoBoard[]: " + std::to_string(entries - 5) +
                              " more like these not shown"),
              1u);
    // Holds for the 100000-letter name as well: a message quoting a value from the file must
    // shorten it.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LE(entry.message.size(), 400u) << entry.message.substr(0, 400);
    // Texts are no numbers, so the entries read as 0, and the list is then cut to the size of a
    // board.
    EXPECT_EQ(save.CurrentGameData().player1.bingoBoard, std::vector<int>(kBoardSlotCount, 0));
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(ReadBackSaveFile().player1.bingoBoard, std::vector<int>(kBoardSlotCount, 0));
}

// Keys that are absent keep the values of the default document, and unknown ones such as "extra"
// are passed over without failing the load.
TEST_F(SaveLoadTest, APartialFileReadsOverTheDefaultDocument) {
    WriteSaveFile(R"({
        "inventory": {"gold": 50},
        "meta": {"isBgmOn": false, "runCount": 2, "somethingNew": true},
        "extra": [1, 2]
    })");
    save.InitializeFromLocal();
    EXPECT_TRUE(log.Contains("[SaveLoad] Loaded from " + SaveFile().string()));
    const GameSaveData& data = save.CurrentGameData();
    EXPECT_EQ(data.inventory.gold, 50);
    // 3 keys and 15 pickaxes come from the default document, even though the file has an inventory
    // object: objects are merged field by field, not replaced. A cloud import differs here and
    // reads absent keys as 0.
    EXPECT_EQ(data.inventory.keys, 3);
    EXPECT_EQ(data.inventory.pickaxes, 15);
    EXPECT_FALSE(data.meta.isBgmOn);
    EXPECT_TRUE(data.meta.isSfxOn);
    EXPECT_FLOAT_EQ(data.meta.bgmVolume, 1.0f);
    EXPECT_EQ(data.meta.runCount, 2);
    EXPECT_EQ(data.progress.currentChapter, ChapterType::Prison);
    EXPECT_EQ(data.progress.secretRoomType, RoomType::Blessing);
    EXPECT_EQ(data.player1.playerId, "PlayerTypeWarrior");
    EXPECT_EQ(data.player1.bingoBoard.size(), 16u);
}

// Both lists are null, but the warning about it is expected for dontShowNoticeIds alone.
TEST_F(SaveLoadTest, ANullNoticeListIsWarnedAboutAndEmpty) {
    WriteSaveFile(R"({"meta": {"dontShowNoticeIds": null, "viewedNoticeIds": null}})");
    save.InitializeFromLocal();
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[SaveLoad] LoadGame: dontShowNoticeIds was null after deserialization, initializing."));
    EXPECT_FALSE(log.ContainsSubstring("viewedNoticeIds"));
    EXPECT_TRUE(save.Meta()->dontShowNoticeIds.empty());
}

// The flag claims a run, but the stage has no rooms to go on in. Ending the run also clears what
// belongs to it: the 40 karma points and the stage index 2 both go back to 0.
TEST_F(SaveLoadTest, ARunWithoutRoomsToContinueInLoadsWithTheRunEnded) {
    WriteSaveFile(R"({
        "progress": {"currentStageIndex": 2, "currentStageData": {"stageNumber": 3, "roomSequence": []}},
        "meta": {"runInProgress": true, "runtimeKarmaPoints": 40}
    })");
    save.InitializeFromLocal();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SaveLoad] Inconsistent save: runInProgress=true but current stage "
                             "data invalid. Disabling continue."));
    EXPECT_FALSE(save.HasRunnableProgress());
    EXPECT_FALSE(save.Meta()->runInProgress);
    EXPECT_EQ(save.Meta()->runtimeKarmaPoints, 0);
    EXPECT_EQ(save.CurrentStageIndex(), 0);
}

TEST_F(SaveLoadTest, ASavedRunWithRoomsCanBeContinued) {
    WriteSaveFile(R"({
        "progress": {"currentFloorInStage": 1,
                     "currentStageData": {"stageNumber": 1, "stageType": 1, "roomSequence": [1, 10]}},
        "meta": {"runInProgress": true}
    })");
    save.InitializeFromLocal();
    EXPECT_TRUE(save.HasRunnableProgress());
    // The sequence has two rooms, so floor 1 is the last index inside it. Floor 2 equals the size,
    // and the run can no longer be continued.
    save.Progress()->currentFloorInStage = 2;
    EXPECT_FALSE(save.HasRunnableProgress());
}

// Wrong types everywhere, boards of 3 and 40 slots, negative counts, undefined enumeration
// values and null entries: the file loads, every fault repaired and named in the log.
TEST_F(SaveLoadTest, AHostileFileLoadsRepairedWithEveryRepairNamed) {
    // Two kinds of fault are mixed on purpose. A value of the wrong type is not taken over, so the
    // default stays; a value of the right type but out of range is read first and corrected
    // afterwards.
    WriteSaveFile(R"({
        "version": "one",
        "progress": {
            "currentChapter": 99, "currentStageIndex": -4, "currentFloorInStage": "x",
            "currentStageData": {"stageNumber": 1, "stageType": 42, "roomSequence": [1, 77, null]},
            "completedStageIndices": [2, -1, 2],
            "rooms": [null, {"floorIndex": 0, "type": 500, "prefabName": 7}],
            "secretRoomType": 13,
            "linearChapterState": {"chapterType": 5, "stagesPerChapter": -1, "chapterSeed": 0}
        },
        "player1": {
            "playerId": 12, "playerType": 9, "currentHp": -10,
            "ownedBlessings": [{"itemId": 301, "activeTags": [1, 9, "a"]}, null],
            "bingoBoard": [5, 6, 7],
            "cursedSlots": [true, false, true, false, true, false, true, false, true, false,
                            true, false, true, false, true, false, true, false, true, false,
                            true, false, true, false, true, false, true, false, true, false,
                            true, false, true, false, true, false, true, false, true, false]
        },
        "player2": {"bingoBoard": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                   20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                   36, 37, 38, 39, 40]},
        "inventory": {"gold": -5, "keys": true, "pickaxes": -1,
                      "items": [{"itemId": 7, "quantity": -3}, null, 5], "stones": {}},
        "meta": {"bgmVolume": 7.5, "sfxVolume": "loud", "runCount": -2, "deathCount": -1,
                 "totalPlaySeconds": 1e20, "pendingGrants": [{"grantId": "g", "quantity": -9}],
                 "permanentLevels": [{"id": "hp", "level": -3}], "dontShowNoticeIds": [null, "n1", 4]}
    })");
    save.InitializeFromLocal();
    const GameSaveData& data = save.CurrentGameData();

    EXPECT_EQ(data.version, 1);
    EXPECT_EQ(data.progress.currentChapter, ChapterType::Prison);
    EXPECT_EQ(data.progress.currentStageIndex, 0);
    EXPECT_EQ(data.progress.currentFloorInStage, 0);
    ASSERT_TRUE(data.progress.currentStageData);
    EXPECT_EQ(data.progress.currentStageData->stageType, StageType::Lobby);
    // The undefined 77 and the null both become Empty instead of being removed, so the rooms after
    // them would keep their floor.
    EXPECT_EQ(data.progress.currentStageData->roomSequence,
              (std::vector<RoomType>{RoomType::Start, RoomType::Empty, RoomType::Empty}));
    // From [2, -1, 2] the negative index is dropped and the repeated 2 is merged into the first.
    EXPECT_EQ(data.progress.completedStageIndices, (std::vector<int>{2}));
    // The null entry is dropped, so the room with type 500 moves up to index 0 and its type
    // becomes Empty.
    ASSERT_EQ(data.progress.rooms.size(), 1u);
    EXPECT_EQ(data.progress.rooms[0].type, RoomType::Empty);
    EXPECT_EQ(data.progress.secretRoomType, RoomType::Blessing);
    ASSERT_TRUE(data.progress.linearChapterState);
    EXPECT_EQ(data.progress.linearChapterState->chapterType, ChapterType::Prison);
    // A negative count falls back to 10 and not to 0.
    EXPECT_EQ(data.progress.linearChapterState->stagesPerChapter, 10);
    EXPECT_NE(data.progress.linearChapterState->chapterSeed, 0);

    EXPECT_EQ(data.player1.playerType, PlayerType::Warrior);
    EXPECT_EQ(data.player1.currentHp, 0);
    ASSERT_EQ(data.player1.ownedBlessings.size(), 1u);
    // 1 stays as Time and the unknown 9 is dropped. The text in third place is not dropped but
    // reads as Power.
    EXPECT_EQ(data.player1.ownedBlessings[0]->activeTags,
              (std::vector<BlessTag>{BlessTag::Time, BlessTag::Power}));
    // Three slots are filled up to 16 with zeros, and the values already there keep their places.
    std::vector<int> board(16, 0);
    board[0] = 5, board[1] = 6, board[2] = 7;
    EXPECT_EQ(data.player1.bingoBoard, board);
    ASSERT_EQ(data.player1.cursedSlots.size(), 16u);
    // The 40 flags alternate from true at index 0, so after the cut to 16 the last two are true
    // and false.
    EXPECT_TRUE(data.player1.cursedSlots[14]);
    EXPECT_FALSE(data.player1.cursedSlots[15]);
    // Nothing reads the second slot, so it stays as read.
    ASSERT_TRUE(data.player2);
    EXPECT_EQ(data.player2->bingoBoard.size(), 40u);

    EXPECT_EQ(data.inventory.gold, 0);
    // The three counts show the difference: keys had the wrong type and keeps the default 3, while
    // gold and pickaxes were numbers below zero and become 0.
    EXPECT_EQ(data.inventory.keys, 3);
    EXPECT_EQ(data.inventory.pickaxes, 0);
    ASSERT_EQ(data.inventory.items.size(), 2u);
    EXPECT_EQ(data.inventory.items[0]->quantity, 0);
    EXPECT_TRUE(data.inventory.stones.empty());

    // 7.5 is brought down to the upper bound 1, whereas "loud" is no number and leaves the
    // default, which is also 1.
    EXPECT_FLOAT_EQ(data.meta.bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(data.meta.sfxVolume, 1.0f);
    EXPECT_EQ(data.meta.runCount, 0);
    EXPECT_EQ(data.meta.deathCount, 0);
    // 1e20 ends as 0, not as the largest value the field could hold.
    EXPECT_EQ(data.meta.totalPlaySeconds, 0);
    EXPECT_EQ(data.meta.pendingGrants[0].quantity, 0);
    EXPECT_EQ(data.meta.permanentLevels[0].level, 0);
    // The null is dropped, but the number 4 leaves an empty text in its place, so the list has two
    // entries.
    EXPECT_EQ(data.meta.dontShowNoticeIds, (std::vector<std::string>{"n1", ""}));

    // Lines naming gameSave.json come from reading and state the type found. Lines starting with
    // Repaired come from the checks afterwards and give the old and the new value, as in 99 -> 11,
    // where 11 is Prison. Together they let a player's log explain how the document differs from
    // the file.
    for (const char* line : {
             "[SaveLoad] gameSave.json: version: expected integer, got string",
             "[SaveLoad] gameSave.json: inventory.keys: expected integer, got boolean",
             "[SaveLoad] gameSave.json: progress.rooms[0]: null entry dropped",
             "[SaveLoad] Repaired progress.currentChapter: 99 -> 11",
             "[SaveLoad] Repaired progress.currentStageData.roomSequence[1]: 77 -> 0",
             "[SaveLoad] Repaired progress.linearChapterState.chapterType: 5 -> 11",
             "[SaveLoad] Repaired progress.completedStageIndices: -1 dropped",
             "[SaveLoad] Repaired player1.playerType: 9 -> 0",
             "[SaveLoad] Repaired player1.bingoBoard: 3 entries -> 16",
             "[SaveLoad] Repaired player1.cursedSlots: 40 entries -> 16",
             "[SaveLoad] Repaired player1.ownedBlessings[0].activeTags: unknown tag 9 dropped",
             "[SaveLoad] Repaired inventory.gold: -5 -> 0",
             "[SaveLoad] Repaired inventory.items[0].quantity: -3 -> 0",
             "[SaveLoad] Repaired meta.bgmVolume: 7.5 -> 1",
             "[SaveLoad] Repaired meta.runCount: -2 -> 0",
             "[SaveLoad] Repaired meta.pendingGrants[0].quantity: -9 -> 0",
         }) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, line)) << line;
    }
    // A second look finds nothing left to repair.
    GameSaveData again = data;
    // Both passes must be stable. If a repair produced a value that the next look repairs again,
    // loading and saving would keep changing the file.
    EXPECT_TRUE(RepairUntrustedValues(again).repairs.empty());
    EXPECT_FALSE(ValidateAndRepair(again).Changed());

    // And what is written reads back as the repaired document.
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    ExpectSaveFileHolds(data);
}

}  // namespace
