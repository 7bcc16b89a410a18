/*
 * Pins down the JSON form of the save document and the rules for reading it back. Writing gives an
 * indented and a compact text with the same content; reading checks size and depth, parses, and
 * lays the fields found over a starting document. That start is the default document for the local
 * file, a newly created one for the cloud text, and the caller's own for ApplySaveJson, which also
 * reports warnings and null fields by path. Wrong types inside a document are survivable, while a
 * text that is not a JSON object is an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/game_save_data.h"
#include "core/save/save_json.h"
#include "engine/util/log.h"

namespace {

using engine::Json;

// Gives the keys in the order the object holds them, which is what lets the key order tests
// compare against a plain list.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Reads by the local file's rules, over the default document. A failed read is recorded as a test
// failure and gives a blank document, so the calling test can go on without touching a missing
// value.
GameSaveData ReadLocal(std::string_view text) {
    engine::Result<GameSaveData> read = ReadGameSaveData(text);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
    return read.ok() ? read.value() : GameSaveData{};
}

// Changes data in place and hands back the report. A refused text fails the test and gives an
// empty report.
SaveReadReport ApplyOver(std::string_view text, GameSaveData& data) {
    engine::Result<SaveReadReport> report = ApplySaveJson(text, data);
    EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.error().message);
    return report.ok() ? report.value() : SaveReadReport{};
}

// Every field away from its created and default values, every record present.
GameSaveData FilledDocument() {
    GameSaveData data = CreateDefaultGameData();
    ProgressSave& progress = data.progress;
    progress.currentChapter = ChapterType::ClockTower;
    progress.currentStageIndex = 3;
    progress.currentFloorInStage = 4;
    progress.currentStageData =
        StageData{4, StageType::Boss, {RoomType::Start, RoomType::CombatWithSecret}};
    progress.completedStageIndices = {0, 1, 2};
    progress.rooms = {{1, RoomType::Shop, "Shop_A", 4}, {2, RoomType::Pot, "", 4}};
    progress.inSecretRoom = true;
    progress.secretRoomType = RoomType::Shop;
    // The negative seed makes sure that the sign survives the round trip.
    progress.linearChapterState = LinearChapterState{ChapterType::ClockTower, 8, 9, 2, -77};

    PlayerSave& player = data.player1;
    player.playerId = "PlayerTypeMage";
    player.playerType = PlayerType::Mage;
    player.currentHp = 5;
    player.currentShield = 2;
    player.currentEnergy = 90;
    player.permanentStatPoints = 1;
    player.ownedBlessings = {BlessSaveData{301, 2, {BlessTag::Time, BlessTag::Joker}, 0.1f},
                             BlessSaveData{302, 1, {}, -2.5f}};
    // The board holds the item ids of the two blessings above. Slot 15 is the last of the 16, so a
    // list cut short by one would show.
    player.bingoBoard[5] = 301;
    player.bingoBoard[15] = 302;
    player.cursedSlots[0] = true;
    // Present but otherwise as created, apart from its id, so the second player is written from a
    // real record and not from an absent one.
    data.player2 = PlayerSave{};
    data.player2->playerId = "PlayerTypeArcher";

    InventorySave& inventory = data.inventory;
    inventory.gold = 1234;
    inventory.keys = 1;
    inventory.pickaxes = 99;
    inventory.items = {ItemStackSave{7, 3, "inst", 42, {AffixSave{"crit", 0.25f}}}};
    inventory.stones = {ItemStackSave{8, 1, "", 0, {}}};

    MetaSave& meta = data.meta;
    meta.tutorialDone = true;
    meta.bgmVolume = 0.3f;
    meta.sfxVolume = 0.0f;
    meta.isBgmOn = false;
    meta.isSfxOn = false;
    meta.isVibrationOn = false;
    meta.isNoticeOn = false;
    meta.runCount = 6;
    meta.deathCount = 5;
    meta.permanentLevels = {{"hp_up", 3}};
    meta.pendingGrants = {{"Shield", 2}};
    meta.runInProgress = true;
    meta.runtimeKarmaPoints = 40;
    meta.runtimeKarmaGrade = 2;
    // The largest 32-bit signed integer, the upper end of the range that the reader accepts.
    meta.totalPlaySeconds = 2147483647;
    meta.runtimePlaySeconds = 61;
    meta.runtimeChapterLoop = 1;
    meta.viewedNoticeIds = {"n1"};
    // The second id is not ASCII, so the round trip covers multi-byte text too.
    meta.dontShowNoticeIds = {"n2", "공지"};
    meta.lastNoticeCheckDate = "2024-05-01";
    return data;
}

TEST(GameSaveJson, FilledDocumentRoundTripsThroughBothForms) {
    const GameSaveData filled = FilledDocument();
    const std::string indented = WriteGameSaveDataIndented(filled);
    const std::string compact = WriteGameSaveDataCompact(filled);

    // The indented form uses four spaces a level and starts with the version, then progress.
    EXPECT_TRUE(indented.starts_with("{\n    \"version\": 1,\n    \"progress\": {\n        \""))
        << indented.substr(0, 80);
    // The compact form has no line break and no space after a colon. No text in the filled
    // document contains either, so a plain search is enough.
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_EQ(compact.find(": "), std::string::npos);
    EXPECT_TRUE(compact.starts_with(R"({"version":1,"progress":{"currentChapter":31,)")) << compact;
    // Compared as parsed values, so only the layout may differ between the two forms.
    EXPECT_EQ(engine::ParseJson(indented).value(), engine::ParseJson(compact).value());

    // Both reading rules give the document back exactly when every key is present.
    EXPECT_EQ(ReadLocal(indented), filled);
    // The cloud reader starts from a different document than the local one. With every key in the
    // text, nothing of the starting document is left to show through.
    engine::Result<GameSaveData> cloud = ReadCloudGameSaveData(compact);
    ASSERT_TRUE(cloud.ok());
    EXPECT_EQ(cloud.value(), filled);
}

// An absent record is written as a blank one and not as null, so a document without a second
// player or stage data comes back with both present and blank. The round trip is therefore not
// exact, and the expected document spells out the difference.
TEST(GameSaveJson, DefaultDocumentRoundTripsWithAbsentRecordsComingBackBlank) {
    const GameSaveData defaults = CreateDefaultGameData();
    ASSERT_FALSE(defaults.player2);
    ASSERT_FALSE(defaults.progress.currentStageData);

    GameSaveData expected = defaults;
    expected.player2 = PlayerSave{};
    // The blank record is written with empty lists for the board and the cursed slots, and an
    // empty list in the text replaces whatever a created player holds there.
    expected.player2->bingoBoard.clear();
    expected.player2->cursedSlots.clear();
    expected.progress.currentStageData = StageData{};

    for (const std::string& text :
         {WriteGameSaveDataIndented(defaults), WriteGameSaveDataCompact(defaults)}) {
        const GameSaveData read = ReadLocal(text);
        EXPECT_EQ(read, expected) << text;
        ASSERT_TRUE(read.progress.currentStageData);
        EXPECT_TRUE(read.progress.currentStageData->roomSequence.empty());
    }
}

// The created document is what the cloud text is read over and the default document is what the
// local file is read over, so a value that moves from one to the other changes what a partial save
// loads as.
TEST(GameSaveJson, DefaultDocumentHoldsItsOwnValuesWhereTheyDifferFromCreated) {
    const GameSaveData created;
    const GameSaveData defaults = CreateDefaultGameData();
    EXPECT_EQ(created.progress.currentChapter, ChapterType::None);
    EXPECT_EQ(created.progress.secretRoomType, RoomType::Empty);
    EXPECT_FALSE(created.progress.linearChapterState);
    EXPECT_EQ(created.player1.playerId, "");
    EXPECT_EQ(created.inventory.keys, 0);
    EXPECT_EQ(created.inventory.pickaxes, 0);

    EXPECT_EQ(defaults.version, 1);
    EXPECT_EQ(defaults.progress.currentChapter, ChapterType::Prison);
    EXPECT_EQ(defaults.progress.secretRoomType, RoomType::Blessing);
    ASSERT_TRUE(defaults.progress.linearChapterState);
    // The two tens come first, as stages per chapter and default floors per stage, then the order
    // index and the seed.
    EXPECT_EQ(*defaults.progress.linearChapterState,
              (LinearChapterState{ChapterType::Prison, 10, 10, 0, 0}));
    EXPECT_EQ(defaults.player1.playerId, "PlayerTypeWarrior");
    EXPECT_EQ(defaults.player1.bingoBoard, std::vector<int>(16, 0));
    EXPECT_EQ(defaults.player1.cursedSlots, std::vector<bool>(16, false));
    EXPECT_EQ(defaults.inventory.keys, 3);
    EXPECT_EQ(defaults.inventory.pickaxes, 15);
    // The default document adds nothing of its own to the settings and counters. Volumes of 1 and
    // the switched-on toggles come from the created record itself.
    EXPECT_EQ(defaults.meta, MetaSave{});
    EXPECT_EQ(defaults.meta.bgmVolume, 1.0f);
    EXPECT_TRUE(defaults.meta.isBgmOn && defaults.meta.isSfxOn && defaults.meta.isVibrationOn &&
                defaults.meta.isNoticeOn);
}

// The order is part of the written form: a key added, renamed or moved in one of these records
// fails here. The filled document is used because its lists have entries, which gives the nested
// records something to show.
TEST(GameSaveJson, RecordsWriteTheirKeysInTheirOwnOrder) {
    using Keys_ = std::vector<std::string>;
    const Json document = SaveRecordToJson(FilledDocument());
    const Json& progress = document["progress"];
    const Json& player = document["player1"];
    const Json& inventory = document["inventory"];

    // The cases point into the document, so it has to outlive the table and must not be changed
    // while the table is in use.
    const std::vector<std::pair<const Json*, Keys_>> cases = {
        {&document, {"version", "progress", "player1", "player2", "inventory", "meta"}},
        {&progress,
         {"currentChapter", "currentStageIndex", "currentFloorInStage", "currentStageData",
          "completedStageIndices", "rooms", "inSecretRoom", "secretRoomType",
          "linearChapterState"}},
        {&progress["currentStageData"], {"stageNumber", "stageType", "roomSequence"}},
        {&progress["rooms"][0], {"floorIndex", "type", "prefabName", "stageNumber"}},
        {&progress["linearChapterState"],
         {"chapterType", "stagesPerChapter", "defaultFloorsPerStage", "chapterOrderIndex",
          "chapterSeed"}},
        {&player,
         {"playerId", "playerType", "currentHp", "currentShield", "currentEnergy",
          "permanentStatPoints", "ownedBlessings", "bingoBoard", "cursedSlots", "maxHpBonus"}},
        {&player["ownedBlessings"][0], {"itemId", "baseGrade", "activeTags", "customStateValue"}},
        {&inventory, {"gold", "keys", "pickaxes", "items", "stones"}},
        {&inventory["items"][0], {"itemId", "quantity", "instanceId", "seed", "affixes"}},
        {&inventory["items"][0]["affixes"][0], {"id", "value"}},
        {&document["meta"],
         {"tutorialDone",
          "bgmVolume",
          "sfxVolume",
          "isBgmOn",
          "isSfxOn",
          "isVibrationOn",
          "isNoticeOn",
          "runCount",
          "deathCount",
          "permanentLevels",
          "pendingGrants",
          "runInProgress",
          "runtimeKarmaPoints",
          "runtimeKarmaGrade",
          "totalPlaySeconds",
          "runtimePlaySeconds",
          "runtimeChapterLoop",
          "viewedNoticeIds",
          "dontShowNoticeIds",
          "lastNoticeCheckDate"}},
        {&document["meta"]["permanentLevels"][0], {"id", "level"}},
        {&document["meta"]["pendingGrants"][0], {"grantId", "quantity"}},
    };
    for (const auto& [object, keys] : cases)
        EXPECT_EQ(Keys(*object), keys) << object->dump();

    // A stage written on its own uses the same three keys as the current stage data inside
    // progress.
    EXPECT_EQ(Keys(engine::ToJson(StageSave{})),
              (Keys_{"stageNumber", "stageType", "roomSequence"}));
}

// The integers are the stored format, so renumbering an enumeration would change the meaning of
// saves already written. The names do not appear in the text.
TEST(GameSaveJson, EnumerationsAreWrittenAndReadAsTheirIntegers) {
    const Json document = SaveRecordToJson(FilledDocument());
    EXPECT_EQ(document["progress"]["currentChapter"], 31);
    EXPECT_EQ(document["progress"]["secretRoomType"], 32);
    EXPECT_EQ(document["progress"]["rooms"][1]["type"], 34);
    EXPECT_EQ(document["progress"]["currentStageData"]["stageType"], 6);
    // Start is 1 and CombatWithSecret is 12, in the order of the sequence.
    EXPECT_EQ(document["progress"]["currentStageData"]["roomSequence"], Json::parse("[1, 12]"));
    EXPECT_EQ(document["progress"]["linearChapterState"]["chapterType"], 31);
    EXPECT_EQ(document["player1"]["playerType"], 1);
    EXPECT_EQ(document["player1"]["ownedBlessings"][0]["activeTags"], Json::parse("[1, 5]"));
    // 31 is Blessing here and ClockTower above: the two fields belong to different enumerations,
    // so the same number means different things.
    EXPECT_EQ(SaveRecordToJson(CreateDefaultGameData())["progress"]["secretRoomType"], 31);

    // A number the enumeration does not define reads back as that number.
    const GameSaveData read = ReadLocal(
        R"({"progress": {"currentChapter": 99, "secretRoomType": 7},
            "player1": {"playerType": 7, "ownedBlessings": [{"activeTags": [4, 12]}]}})");
    EXPECT_EQ(static_cast<int>(read.progress.currentChapter), 99);
    EXPECT_EQ(static_cast<int>(read.progress.secretRoomType), 7);
    EXPECT_EQ(static_cast<int>(read.player1.playerType), 7);
    // 4 is read as Oblivion, while 12 is kept as a bare number instead of being dropped or
    // replaced.
    EXPECT_EQ(read.player1.ownedBlessings.at(0)->activeTags,
              (std::vector<BlessTag>{BlessTag::Oblivion, static_cast<BlessTag>(12)}));
}

TEST(GameSaveJson, TextsThatHoldNothingAreEmptyStringsAndFloatsKeepTheirShortForm) {
    GameSaveData data;
    data.meta.bgmVolume = 0.1f;
    const Json document = SaveRecordToJson(data);
    EXPECT_EQ(document["player1"]["playerId"], "");
    EXPECT_EQ(document["meta"]["lastNoticeCheckDate"], "");
    // The float is written with its own shortest digits. Widened to a double first, 0.1f would
    // come out as 0.10000000149011612; the comma in the search makes sure that the number ends
    // right after 0.1.
    EXPECT_NE(WriteGameSaveDataCompact(data).find(R"("bgmVolume":0.1,)"), std::string::npos);
}

// A created document has no second player, stage data or chapter state. Each is written as a full
// record of zeros, empty texts and empty lists, so these keys are always there for a reader.
TEST(GameSaveJson, AbsentRecordsAreWrittenAsBlankRecords) {
    const Json document = SaveRecordToJson(GameSaveData{});
    EXPECT_EQ(document["player2"], Json::parse(R"({"playerId": "", "playerType": 0, "currentHp": 0,
                  "currentShield": 0, "currentEnergy": 0, "permanentStatPoints": 0,
                  "ownedBlessings": [], "bingoBoard": [], "cursedSlots": [], "maxHpBonus": 0})"));
    EXPECT_EQ(document["progress"]["currentStageData"],
              Json::parse(R"({"stageNumber": 0, "stageType": 0, "roomSequence": []})"));
    EXPECT_EQ(document["progress"]["linearChapterState"],
              Json::parse(R"({"chapterType": 0, "stagesPerChapter": 0,
                  "defaultFloorsPerStage": 0, "chapterOrderIndex": 0, "chapterSeed": 0})"));
}

TEST(GameSaveJson, PartialFileAppliesOverTheDefaultDocument) {
    // Records merge field by field at each depth, and keys the reader does not know, such as
    // mystery and somethingNew, are passed over without failing the read.
    const GameSaveData read = ReadLocal(R"({
        "inventory": {"gold": 7, "mystery": [1, 2]},
        "player1": {"currentHp": 3},
        "progress": {"currentStageIndex": 2, "linearChapterState": {"chapterSeed": 55}},
        "somethingNew": {"deep": true}
    })");
    GameSaveData expected = CreateDefaultGameData();
    expected.inventory.gold = 7;
    expected.player1.currentHp = 3;
    expected.progress.currentStageIndex = 2;
    // Only the seed changes inside the nested record; its chapter stays Prison and its two tens
    // stay as the default document has them.
    expected.progress.linearChapterState->chapterSeed = 55;
    EXPECT_EQ(read, expected);

    // No meta key at all: the default document's settings stay (toggles on, volumes 1).
    EXPECT_EQ(read.meta, CreateDefaultGameData().meta);
}

// The same kind of partial text as for the local file, but the gaps are filled from a created
// document: keys stay at 0 where the local rules would give 3, and the chapter is None instead of
// Prison.
TEST(GameSaveJson, CloudTextAppliesOverACreatedDocument) {
    engine::Result<GameSaveData> read =
        ReadCloudGameSaveData(R"({"inventory": {"gold": 7}, "progress": {}})");
    ASSERT_TRUE(read.ok());
    GameSaveData expected;
    expected.inventory.gold = 7;
    EXPECT_EQ(read.value(), expected);
    EXPECT_EQ(read.value().inventory.keys, 0);
    EXPECT_EQ(read.value().progress.currentChapter, ChapterType::None);
    // An empty progress object does not bring the chapter state into being; it stays absent
    // because the text never names it.
    EXPECT_FALSE(read.value().progress.linearChapterState);
}

TEST(GameSaveJson, ApplyingOverAnExistingDocumentKeepsWhatTheTextLacks) {
    GameSaveData data = FilledDocument();
    const SaveReadReport report = ApplyOver(R"({"meta": {"runCount": 9}})", data);
    EXPECT_TRUE(report.Clean());
    // Built anew and not copied from data, because copies share their list entries and a change
    // made through one would show in both.
    GameSaveData expected = FilledDocument();
    expected.meta.runCount = 9;
    EXPECT_EQ(data, expected);
}

TEST(GameSaveJson, WrongTypedFieldsKeepTheirValuesAndWarnWithTheirPath) {
    GameSaveData data = CreateDefaultGameData();
    // Each wrong value sits beside good ones or in its own record, so the test shows that a bad
    // field is skipped alone and the rest of the text is still read.
    const SaveReadReport report = ApplyOver(R"({
        "version": "1",
        "progress": {"rooms": [{"floorIndex": 2.5, "prefabName": 4}], "inSecretRoom": 1},
        "player1": {"bingoBoard": [1, "x", 3], "ownedBlessings": [{"activeTags": [true]}]},
        "inventory": {"gold": 3000000000, "items": {"itemId": 1}},
        "meta": {"runCount": "many", "bgmVolume": true, "pendingGrants": [7]}
    })",
                                            data);
    // Warnings follow the order in which the reader visits the fields, not the order of the text:
    // ownedBlessings comes before bingoBoard, and bgmVolume before runCount. Types are not
    // converted, so the text "1" is no integer and the number 1 is no boolean.
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "version: expected integer, got string",
                                   "progress.rooms[0].floorIndex: expected integer, got 2.5",
                                   "progress.rooms[0].prefabName: expected string, got integer",
                                   "progress.inSecretRoom: expected boolean, got integer",
                                   "player1.ownedBlessings[0].activeTags[0]: expected integer, "
                                   "got boolean",
                                   "player1.bingoBoard[1]: expected integer, got string",
                                   "inventory.gold: 3000000000 is out of range "
                                   "[-2147483648, 2147483647]",
                                   "inventory.items: expected array, got object",
                                   "meta.bgmVolume: expected number, got boolean",
                                   "meta.runCount: expected integer, got string",
                                   "meta.pendingGrants[0]: expected object, got integer",
                               }));
    EXPECT_EQ(data.version, 1);
    // The list itself was valid, so its one entry is kept, with both bad fields at their created
    // values.
    EXPECT_EQ(data.progress.rooms, std::vector<RoomMinimalSave>(1));
    EXPECT_FALSE(data.progress.inSecretRoom);
    // A bad element leaves a 0 in its place instead of being removed, so the 3 stays in slot 2 and
    // the later slots do not shift.
    EXPECT_EQ(data.player1.bingoBoard, (std::vector<int>{1, 0, 3}));
    // 3000000000 is above 2147483647. It is neither clamped nor wrapped; the field keeps the 0 it
    // had.
    EXPECT_EQ(data.inventory.gold, 0);
    EXPECT_EQ(data.meta.runCount, 0);
    EXPECT_EQ(data.meta.bgmVolume, 1.0f);
    // An entry that is not an object still takes its place in the list, as a blank record.
    EXPECT_EQ(data.meta.pendingGrants, std::vector<OneRunGrantSave>(1));
}

// Both reads succeed although a field is wrong. Each reader puts its own source name before the
// path, gameSave.json for the local file and game_save_v1_full for the cloud text, so the log
// tells which copy was damaged.
TEST(GameSaveJson, ReadLogsEachWarningWithItsSource) {
    engine::LogCapture log(engine::LogCapture::Silent);
    ASSERT_TRUE(ReadGameSaveData(R"({"meta": {"runCount": "many"}})").ok());
    ASSERT_TRUE(ReadCloudGameSaveData(R"({"meta": {"deathCount": false}})").ok());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[SaveLoad] gameSave.json: meta.runCount: expected integer, got string"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[SaveLoad] game_save_v1_full: meta.deathCount: expected integer, got boolean"));
}

// Null depends on what the field can hold: an optional record becomes absent, a text or list
// becomes empty, a list entry is dropped, and a number keeps its value with a warning. Starting
// from the filled document shows that old values are really cleared.
TEST(GameSaveJson, NullMeansTheFieldHoldsNothing) {
    GameSaveData data = FilledDocument();
    const SaveReadReport report = ApplyOver(R"({
        "player2": null,
        "progress": {"currentStageData": null, "linearChapterState": null,
                     "rooms": [null, {"floorIndex": 1}, null], "completedStageIndices": null},
        "inventory": null,
        "player1": {"playerId": null, "ownedBlessings": [{"activeTags": null}, null]},
        "meta": {"dontShowNoticeIds": null, "viewedNoticeIds": ["a", null, "b"],
                 "lastNoticeCheckDate": null, "runCount": null}
    })",
                                            data);
    EXPECT_FALSE(data.player2);
    EXPECT_FALSE(data.progress.currentStageData);
    EXPECT_FALSE(data.progress.linearChapterState);
    // Of the three entries only the middle one is kept, with the fields it does not name at their
    // created values.
    EXPECT_EQ(data.progress.rooms, (std::vector<RoomMinimalSave>{{1, RoomType::Empty, "", 0}}));
    EXPECT_TRUE(data.progress.completedStageIndices.empty());
    // A record that is always there comes back newly created, not with the old values.
    EXPECT_EQ(data.inventory, InventorySave{});
    EXPECT_EQ(data.player1.playerId, "");
    ASSERT_EQ(data.player1.ownedBlessings.size(), 1u);
    EXPECT_TRUE(data.player1.ownedBlessings[0]->activeTags.empty());
    EXPECT_EQ(data.player1.ownedBlessings[0]->itemId, 0);
    EXPECT_TRUE(data.meta.dontShowNoticeIds.empty());
    EXPECT_EQ(data.meta.viewedNoticeIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.meta.lastNoticeCheckDate, "");
    // An integer cannot hold nothing, so null counts as a wrong type here and the old 6 stays.
    EXPECT_EQ(data.meta.runCount, 6);

    EXPECT_EQ(report.warnings,
              (std::vector<std::string>{"meta.runCount: expected integer, got null"}));
    // Nulls with a meaning are listed here and not as warnings. Paths carry the index in the text,
    // so rooms[2] is named although one room is left, and the order is the reader's: player2 comes
    // after player1 although the text has it first.
    EXPECT_EQ(report.nullFields,
              (std::vector<std::string>{
                  "progress.currentStageData", "progress.completedStageIndices",
                  "progress.rooms[0]", "progress.rooms[2]", "progress.linearChapterState",
                  "player1.playerId", "player1.ownedBlessings[0].activeTags",
                  "player1.ownedBlessings[1]", "player2", "inventory", "meta.viewedNoticeIds[1]",
                  "meta.dontShowNoticeIds", "meta.lastNoticeCheckDate"}));
    // Only the exact path counts. viewedNoticeIds had a null entry at index 1 but was not null
    // itself, so asking for the list gives false.
    EXPECT_TRUE(report.HadNull("meta.dontShowNoticeIds"));
    EXPECT_FALSE(report.HadNull("meta.viewedNoticeIds"));
}

TEST(GameSaveJson, AWarningAfterDroppedNullEntriesNamesTheIndexInTheFile) {
    // Each case gives a text and the starts of its expected warnings. In the first, the two rooms
    // left after dropping nulls have indices 0 and 1, yet the warnings must say 1 and 3. In the
    // second, 5 and 6 would be at 0 and 2 without the nulls, and must be named as 2 and 4.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {R"({"progress": {"rooms": [null, {"floorIndex": "x"}, null, {"stageNumber": true}]}})",
         {"progress.rooms[1].floorIndex:", "progress.rooms[3].stageNumber:"}},
        {R"({"meta": {"viewedNoticeIds": [null, null, 5, "a", 6]}})",
         {"meta.viewedNoticeIds[2]:", "meta.viewedNoticeIds[4]:"}},
        // Without a dropped entry the numbering is the reader's own.
        {R"({"meta": {"viewedNoticeIds": ["a", 5]}})", {"meta.viewedNoticeIds[1]:"}},
    };
    for (const auto& [text, starts] : cases) {
        GameSaveData data = CreateDefaultGameData();
        engine::Result<SaveReadReport> report = ApplySaveJson(text, data);
        ASSERT_TRUE(report.ok()) << text;
        // Checked first, because the loop below indexes the warnings by the number of expected
        // starts.
        ASSERT_EQ(report.value().warnings.size(), starts.size()) << text;
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_TRUE(report.value().warnings[i].starts_with(starts[i]))
                << text << " -> " << report.value().warnings[i];
    }
}

TEST(GameSaveJson, MalformedOrNonObjectTextIsAnErrorAndLeavesTheDocument) {
    // Two texts fail in the parser; the other three are valid JSON whose top level is not an
    // object. A top-level null is refused too, unlike a null inside a document.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "parse error"},
        {R"({"version": 1,)", "parse error"},
        {"null", "expected a JSON object at the top level, got null"},
        {"[1, 2]", "expected a JSON object at the top level, got array"},
        {R"("text")", "expected a JSON object at the top level, got string"},
    };
    for (const auto& [text, message] : cases) {
        GameSaveData data = FilledDocument();
        engine::Result<SaveReadReport> report = ApplySaveJson(text, data);
        ASSERT_FALSE(report.ok()) << text;
        EXPECT_NE(report.error().message.find(message), std::string::npos)
            << text << " -> " << report.error().message;
        // A refused text must not leave a half-applied document, so the data still equals a newly
        // built filled one.
        EXPECT_EQ(data, FilledDocument());
        EXPECT_FALSE(ReadGameSaveData(text).ok());
    }
}

TEST(GameSaveJson, OversizeTextIsRefusedBeforeParsing) {
    const SaveReadLimits limits;
    std::string text = WriteGameSaveDataIndented(CreateDefaultGameData());
    // Trailing spaces are valid JSON, so they bring the text to exactly the limit without changing
    // what it holds. The limit itself is still accepted.
    text.append(limits.maxBytes - text.size(), ' ');
    EXPECT_TRUE(CheckSaveTextLimits(text).ok());
    EXPECT_TRUE(ReadGameSaveData(text).ok());

    // One byte more, 8388609 against 8388608, is refused with both numbers in the message.
    text.push_back(' ');
    engine::Result<GameSaveData> read = ReadGameSaveData(text);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "save text is 8388609 bytes, over the limit of 8388608");
    EXPECT_EQ(read.error().kind, engine::ErrorKind::InvalidArgument);
}

TEST(GameSaveJson, OverDeepTextIsRefusedBeforeParsing) {
    // The document object is one level, so 63 arrays inside a field reach the limit of 64.
    auto nested = [](int arrays) {
        return R"({"unknown": )" + std::string(size_t(arrays), '[') +
               std::string(size_t(arrays), ']') + "}";
    };
    EXPECT_TRUE(ReadGameSaveData(nested(63)).ok());
    // The text before the arrays is 12 bytes long, so the first bracket is at byte 12 and the 64th
    // at byte 75. With the object around them that bracket opens level 65, and the message gives
    // its position counted from 0.
    engine::Result<GameSaveData> read = ReadGameSaveData(nested(64));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "save text nests deeper than 64 levels (at byte 75)");

    // Brackets inside texts, escaped quotes included, do not nest.
    const std::string inText =
        R"({"meta": {"lastNoticeCheckDate": "\")" + std::string(200, '[') + R"("}})";
    // The text value starts with an escaped quote. A check that took it for the end of the string
    // would count the 200 brackets after it as levels and refuse the document.
    engine::Result<GameSaveData> quoted = ReadGameSaveData(inText);
    ASSERT_TRUE(quoted.ok()) << quoted.error().message;
    EXPECT_EQ(quoted.value().meta.lastNoticeCheckDate, "\"" + std::string(200, '['));

    // With a limit of 2, an array inside the object is just allowed, and an object inside that
    // array is the third level.
    SaveReadLimits tight;
    tight.maxDepth = 2;
    EXPECT_TRUE(CheckSaveTextLimits(R"({"a": [1]})", tight).ok());
    EXPECT_FALSE(CheckSaveTextLimits(R"({"a": [{}]})", tight).ok());
}

// Copying a document copies the lists but not the records they refer to, so a change made through
// either copy is seen and saved by the other. CloneGameSaveData gives separate records, and a load
// puts new ones in the list.
TEST(GameSaveJson, CopiesShareListEntriesAndReadingReplacesThem) {
    GameSaveData document = FilledDocument();
    GameSaveData mirror = document;  // as the live run mirror takes the stacks
    mirror.inventory.items[0]->quantity = 50;
    mirror.player1.ownedBlessings[0]->customStateValue = 4.0f;
    EXPECT_EQ(document.inventory.items[0]->quantity, 50);
    EXPECT_NE(WriteGameSaveDataCompact(document).find(R"("quantity":50)"), std::string::npos);
    EXPECT_EQ(document.player1.ownedBlessings[0]->customStateValue, 4.0f);

    GameSaveData clone = CloneGameSaveData(document);
    EXPECT_EQ(clone, document);
    // Changes one record in each of the three lists, so a clone that still shared any of these
    // lists' entries would show in the document.
    clone.inventory.items[0]->quantity = 1;
    clone.inventory.stones[0]->quantity = 1;
    clone.player1.ownedBlessings[1]->itemId = 1;
    EXPECT_EQ(document.inventory.items[0]->quantity, 50);
    EXPECT_EQ(document.inventory.stones[0]->quantity, 1);  // was 1 already
    // The stone's quantity was already 1, so comparing numbers would prove nothing here; the
    // identity of the record does.
    EXPECT_FALSE(clone.inventory.stones[0].SameRecord(document.inventory.stones[0]));
    EXPECT_EQ(document.player1.ownedBlessings[1]->itemId, 302);

    // A load builds new entries; records another holder kept are not rewritten under it.
    const SharedRecord<ItemStackSave> held = document.inventory.items[0];
    // The text names the list, so the old entry is replaced by a new record instead of being
    // updated with the new quantity. The holder keeps its 50 while the document now has 2.
    ApplyOver(R"({"inventory": {"items": [{"itemId": 7, "quantity": 2}]}})", document);
    EXPECT_EQ(held->quantity, 50);
    EXPECT_EQ(document.inventory.items[0]->quantity, 2);
    EXPECT_FALSE(document.inventory.items[0].SameRecord(held));
}

}  // namespace
