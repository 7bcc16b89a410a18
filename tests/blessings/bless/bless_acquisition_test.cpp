/*
 * Checks what surrounds a blessing as it is gained and loaded: the board event, save, analytics
 * and sound of a confirmed placement, the board operations that are refused, how some buff kinds
 * apply and leave, and how buff records are read from JSON. The BlessAcquisitionTest cases place
 * copies through the shared fixture and watch the outcome through event handlers, the log and
 * FakeOutside. The BlessContentTest cases need no player: they set up a bare runtime, feed JSON
 * text to Bless::ReadFields and compare the reported problems with the effect that was built.
 */
#include <gtest/gtest.h>

#include "blessings/bless/stat_only_buff.h"
#include "combat/attacks/attack_database.h"
#include "combat/attacks/attack_library.h"
#include "combat/conditions/condition_handler.h"
#include "core/data/data_load_report.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "core/services/game_services.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;

// Notes the acquisition sound and the analytics event.
class FakeOutside : public engine::Component, public ISoundManager, public IAnalyticsEventManager {
  public:
    int sounds = 0;
    // One entry per analytics call: the obtained flag and the blessing id.
    std::vector<std::pair<bool, std::optional<int>>> obtained;
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    void PlayBlessingAcquireSound(engine::Vec3) override { ++sounds; }
    std::optional<double> GetTimeTitleToLobbySeconds() override { return {}; }
    std::optional<double> GetFirebaseInitMilliseconds() override { return {}; }
    std::optional<double> GetCloudsaveSyncMilliseconds() override { return {}; }
    void LogLobbyEnter(bool, std::optional<double>, std::optional<double>,
                       std::optional<double>) override {}
    void LogShrineBlessingObtained(bool isObtained, std::optional<std::string>,
                                   std::optional<int> id) override {
        obtained.emplace_back(isObtained, id);
    }
};

class BlessAcquisitionTest : public bless_testing::BlessTest {
  protected:
    // One component answers for both services, so a test reads sounds and analytics from the same
    // object.
    BlessAcquisitionTest() {
        GameServices::Current().Provide<ISoundManager>(outside, outside);
        GameServices::Current().Provide<IAnalyticsEventManager>(outside, outside);
    }
    FakeOutside& outside = runtime.CreateGameObject("outside").AddComponent<FakeOutside>();
};

// The first placement is confirmed with a board that does not show the blessing. Nothing is held
// or saved and analytics reports 600 as not obtained, yet the board event fires once and the sound
// still plays.
TEST_F(BlessAcquisitionTest, ABlessingLeftOffTheBoardIsNotObtainedYetTheBoardUpdates) {
    auto asset = Register(MakeBless(600, "DoubleAxeBuff", {Values(BlessTag::Power, {1})}));
    int boards = 0;
    // The handler refers to a local counter, so it is removed again before the test ends.
    auto id = events.OnBoardUpdated.Add([&](const BlessBoard&) { ++boards; });
    blesses.ConfirmBlessingPlacement(*player, Copy(asset, BlessTag::Power), nullptr,
                                     bingo.GetCurrentBoardState());
    EXPECT_EQ(holder->Find(600), nullptr);
    EXPECT_TRUE(save.Runtime().blessings.empty());
    EXPECT_EQ(boards, 1);
    ASSERT_EQ(outside.obtained.size(), 1u);
    EXPECT_FALSE(outside.obtained[0].first);
    EXPECT_EQ(outside.obtained[0].second, 600);
    EXPECT_EQ(outside.sounds, 0);
    // 0.35 s steps just past the 0.3 s delay; the zero count before it proves that the sound is
    // not played at once.
    RunUntil(Now() + 0.35);
    EXPECT_EQ(outside.sounds, 1) << "the acquisition sound comes 0.3 s later";
    // The same asset can still be gained afterwards: this time the board shows it in slot 0, so
    // analytics reports true and the save gets its record.
    Confirm(Copy(asset, BlessTag::Power), 0);
    EXPECT_TRUE(outside.obtained.back().first);
    EXPECT_EQ(save.Runtime().blessings.size(), 1u);
    events.OnBoardUpdated.Remove(id);
}

TEST_F(BlessAcquisitionTest, BoardOperationsOutsideTheRulesChangeNothing) {
    auto asset = Register(MakeBless(601, "DoubleAxeBuff", {Values(BlessTag::Power, {1})}));
    auto copy = Copy(asset, BlessTag::Power);
    // Placed before the handler is added, so this board update is not counted below.
    Confirm(copy, 0);
    int boards = 0;
    auto id = events.OnBoardUpdated.Add([&](const BlessBoard&) { ++boards; });
    // Source and target are the same cell, which counts as no move even though the cell is
    // occupied.
    bingo.MoveBlessing(0, 0, 0, 0);
    bingo.MoveBlessing(1, 1, 2, 2);  // empty source
    // The source is occupied, but column 4 lies past the last one, 3.
    bingo.MoveBlessing(0, 0, 4, 0);
    bingo.PlaceBlessing(copy.get(), 0, 0);  // occupied
    bingo.RemoveBlessingFromBoard(3, 3);    // empty
    EXPECT_EQ(boards, 0);
    EXPECT_TRUE(log.ContainsSubstring("(0,0) 위치는 비어있지 않습니다!"));
    // Slots run from 0 to 15, so 16 and -1 are the nearest numbers outside on either side.
    bingo.CleanseSlot(16);
    bingo.CleanseSlot(-1);
    EXPECT_FALSE(bingo.IsSlotCursed(-1));
    EXPECT_EQ(boards, 0);
    // Unlike the refused calls, CleanUp does announce a board update. It also drops the player's
    // holder and leaves the saved board as 16 zeros, one per slot.
    bingo.CleanUp();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(bingo.targetPlayerBlesses(), nullptr);
    EXPECT_EQ(save.Runtime().bingo, std::vector<int>(16, 0));
    events.OnBoardUpdated.Remove(id);
}

// The copy holds only Power, at base grade 0. The buff's Time condition is applied all the same
// and takes the first of its values, 5 and not 6.
TEST_F(BlessAcquisitionTest, StatOnlyVariantsLogAnnounceAndApplyUnheldTagsAtTheBaseGrade) {
    auto shard = Register(
        MakeBless(602, "GlassShardBuff",
                  {Values(BlessTag::Power, {1, 2}), Values(BlessTag::Time, {5, 6}, StatType::Hp)}));
    int icons = 0;
    auto id = events.OnBlessingEffectActivated.Add([&](const std::string&) { ++icons; });
    Confirm(Copy(shard, BlessTag::Power), 0);
    EXPECT_EQ(icons, 2) << "once per condition per rebuild";
    // Another rebuild announces both conditions again, so the count goes from 2 to 4.
    holder->ReapplyAllBuffs();
    EXPECT_EQ(icons, 4);
    EXPECT_EQ(ModifiersOn(StatType::Hp)[0].first, 5) << "the Time condition reads BaseGrade";
    events.OnBlessingEffectActivated.Remove(id);

    auto shield = Register(MakeBless(603, "ShieldBuff", {Values(BlessTag::Power, {1})}));
    Confirm(Copy(shield, BlessTag::Power), 1);
    EXPECT_TRUE(log.ContainsSubstring("[Bless603] Power 효과(등급:0) 적용."));
}

// Calls the effect's exit directly instead of removing the blessing from the board, so only the
// effect's own cleanup is seen: the one Attack modifier goes, the player's active conditions stay.
TEST_F(BlessAcquisitionTest, TheForksExitRemovesItsModifiersAndKeepsItsConditions) {
    auto fork = Register(MakeBless(604, "ForkBuff", {Values(BlessTag::Power, {1})}));
    auto copy = Copy(fork, BlessTag::Power);
    Confirm(copy, 0);
    ASSERT_EQ(ModifiersOn(StatType::Attack).size(), 1u);
    // Counted before the exit, since the check is that the number does not change.
    size_t conditions = player->conditionHandler()->activeEffects().size();
    fork->buffEffect->ExitEffect(*player, *copy);
    EXPECT_TRUE(ModifiersOn(StatType::Attack).empty());
    EXPECT_EQ(player->conditionHandler()->activeEffects().size(), conditions);
}

// Buff records as the items file carries them.
TEST(BlessContentTest, BuffRecordsAreCheckedOnLoad) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    struct Case {
        const char* buff;
        const char* problem;  // empty: clean
    };
    const Case cases[] = {
        {R"({"kind": "HolyWaterBuff", "possibleConditions": [
              {"possibleTag": "Power", "valuesByGrade": [1, 2, 3, 4]}]})",
         ""},
        {R"({"kind": "HolyWaterBuff", "possibleConditions": [
              {"possibleTag": "Time", "valuesByGrade": [1, 2, 3, 4]}]})",
         "no Power condition, yet the HolyWaterBuff effect reads its value"},
        {R"({"kind": "WaterBuff", "possibleConditions": []})", "unknown buff kind 'WaterBuff'"},
        {R"({"kind": "ShieldBuff", "possibleConditions": [
              {"possibleTag": "Power", "valuesByGrade": [1]}]})",
         "fewer than 4 grades"},
    };
    for (const Case& c : cases) {
        DataLoadReport report;
        auto record = engine::ParseJson(std::string(R"({"itemID": 9, "name": "Test", "buff": )") +
                                        c.buff + "}");
        ASSERT_TRUE(record) << c.buff;
        RecordReader reader(record.value(), "blessings/items.json", "items[0]", report);
        Bless bless;
        bless.ReadFields(reader, prefabs);
        // Errors and warnings are joined, so a case states the text it expects and not how severe
        // the report is.
        std::string all;
        for (const auto& line : report.errors)
            all += line + "\n";
        for (const auto& line : report.warnings)
            all += line + "\n";
        if (std::string(c.problem).empty())
            EXPECT_TRUE(all.empty()) << all;
        else
            EXPECT_NE(all.find(c.problem), std::string::npos) << all;
        // Both sides are booleans: an effect must exist exactly when the expected problem is not
        // an unknown kind.
        EXPECT_EQ(bless.buffEffect != nullptr,
                  std::string(c.problem).find("unknown") == std::string::npos);
    }
}

// The attacks the shot and extra-attack buffs name: checked against the loaded attacks, or,
// read before any were loaded, looked up when asked for.
TEST(BlessContentTest, BuffAttacksAreNamedAndLookedUpByName) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    auto database = std::make_shared<AttackDatabase>();
    for (const char* name : {"Axe", "Nova0"}) {
        auto attack = std::make_shared<AttackData>();
        attack->name = name;
        database->attacks.push_back(attack);
    }
    // The tests compare addresses, so a lookup must return the database's own attack and not a
    // copy; the database stays alive for the whole test to keep these pointers valid.
    const AttackData* axe = database->Find("Axe");
    const AttackData* nova = database->Find("Nova0");
    const std::string power = R"({"possibleTag": "Power", "valuesByGrade": [1, 2, 3, 4]})";
    const std::string chance = R"({"possibleTag": "Chance", "valuesByGrade": [1, 1, 1, 1]})";
    // Reads one buff into a new blessing and appends what was reported to problems, which the
    // caller has to clear between reads.
    auto read = [&](const std::string& buff, std::string& problems) {
        DataLoadReport report;
        auto record = engine::ParseJson(std::string(R"({"itemID": 9, "name": "Test", "buff": )") +
                                        buff + "}");
        // ASSERT_TRUE cannot be used in a lambda that returns a value, so a failed parse is noted
        // here and the blessing is returned unread below.
        EXPECT_TRUE(record) << buff;
        auto bless = std::make_shared<Bless>();
        if (!record) return bless;
        RecordReader reader(record.value(), "blessings/items.json", "items[0]", report);
        bless->ReadFields(reader, prefabs);
        for (const auto& line : report.errors)
            problems += line + "\n";
        for (const auto& line : report.warnings)
            problems += line + "\n";
        return bless;
    };
    const std::string axeBuff =
        R"({"kind": "HandAxeBuff", "attackData": "Axe", "possibleConditions": [)" + power + "]}";

    // Before the attacks are loaded: the name is kept and found once they are.
    std::string problems;
    auto early = read(axeBuff, problems);
    EXPECT_TRUE(problems.empty()) << problems;
    // A name that cannot be checked yet is no problem on load; the lookup just gives null for now.
    EXPECT_EQ(early->buffEffect->Attack(), nullptr);
    // The order matters: the record above is read before this call, and the cases below after it,
    // when a name can be checked on load and an unknown one is reported.
    AttackLibrary::Current().Use(database);
    // The same effect, not read again, now finds its attack, so the earlier null was not
    // remembered.
    EXPECT_EQ(early->buffEffect->Attack(), axe);

    struct Case {
        std::string buff;
        const char* problem;  // empty: clean
        std::vector<const AttackData*> byGrade;
    };
    const Case cases[] = {
        {axeBuff, "", {}},
        {R"({"kind": "HandAxeBuff", "attackData": "Adze", "possibleConditions": [)" + power + "]}",
         "items[0].buff 'HandAxeBuff': attackData: unknown attack 'Adze'",
         {}},
        {R"({"kind": "HandAxeBuff", "possibleConditions": [)" + power + "]}", "attackData", {}},
        {R"({"kind": "NovaBuff", "novaAttacksByGrade": ["Nova0", null, "", "Nova0"],
             "possibleConditions": [)" +
             power + ", " + chance + "]}",
         "",
         {nova, nullptr, nullptr, nova}},
        {R"({"kind": "NovaBuff", "novaAttacksByGrade": ["Nova0", 3, "Nova9", "Nova0"],
             "possibleConditions": [)" +
             power + ", " + chance + "]}",
         "novaAttacksByGrade[2]: unknown attack 'Nova9'",
         {nova, nullptr, nullptr, nova}},
    };
    // In the last case entry 1 is a number and entry 2 names no loaded attack. Both grades end up
    // null while grades 0 and 3 keep Nova0, so a bad entry does not shift the ones after it.
    for (const Case& c : cases) {
        problems.clear();
        auto bless = read(c.buff, problems);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << problems;
        } else {
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        }
        // A bad attack name does not cost the blessing its effect, so this holds for the faulty
        // cases too.
        ASSERT_NE(bless->buffEffect, nullptr) << c.buff;
        // Nova buffs carry one attack per grade and the others a single one; for a faulty
        // HandAxeBuff only the report is checked.
        if (bless->buffEffect->kind == "NovaBuff") {
            EXPECT_EQ(bless->buffEffect->AttacksByGrade(), c.byGrade) << c.buff;
        } else if (std::string(c.problem).empty()) {
            EXPECT_EQ(bless->buffEffect->Attack(), axe) << c.buff;
        }
    }
}

}  // namespace
