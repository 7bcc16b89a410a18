// The program itself, run as outside tools run it: its command line, its exit code, its
// stderr and the summary it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/json_record.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    engine::Json summary;  // null when none was written
};

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One start of the program, with its summary asked for: on a fresh data folder, or on
// `dataDir` when one is given (so a second start finds what the first saved).
ProgramRun RunTessera(const std::vector<std::string>& args,
                      const std::filesystem::path& dataDir = {}) {
    engine::testing::TempFolder temp;
    std::string command = Quoted(TESSERA_BINARY);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    const std::filesystem::path data = dataDir.empty() ? temp / "data" : dataDir;
    command += " --data-dir " + Quoted(data.string());
    command += " --summary-json " + Quoted((temp / "summary.json").string());
    command += " > " + Quoted((temp / "out.txt").string());
    command += " 2> " + Quoted((temp / "err.txt").string());
    std::filesystem::create_directories(data);

    ProgramRun run;
    int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = engine::testing::ReadFileBytes(temp / "out.txt");
    run.err = engine::testing::ReadFileBytes(temp / "err.txt");
    std::string text = engine::testing::ReadFileBytes(temp / "summary.json");
    if (auto parsed = engine::ParseJson(text.empty() ? "null" : text)) run.summary = parsed.value();
    return run;
}

ProgramRun Headless(uint32_t seed, std::vector<std::string> more,
                    const std::filesystem::path& dataDir = {}) {
    std::vector<std::string> args{"--headless", "--seed", std::to_string(seed)};
    args.insert(args.end(), more.begin(), more.end());
    return RunTessera(args, dataDir);
}

// A replay of Enter taps, one every `every` seconds from `from` to `to`.
std::string EnterTaps(double from, double to, double every) {
    std::string script;
    for (double t = from; t <= to; t += every)
        script +=
            std::to_string(t) + " key Enter down\n" + std::to_string(t + 0.06) + " key Enter up\n";
    return script;
}

// The room kinds of the first stage as the catalog command prints them for a chapter seed.
std::vector<std::string> CatalogFirstStage(int chapterSeed) {
    engine::testing::TempFolder temp;
    std::string command = Quoted(TESSERA_BINARY) + " catalog --seed " +
                          std::to_string(static_cast<uint32_t>(chapterSeed)) + " > " +
                          Quoted((temp / "catalog.txt").string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string text = engine::testing::ReadFileBytes(temp / "catalog.txt");
    std::vector<std::string> words;
    std::string line = text.substr(0, text.find('\n'));
    for (size_t at = 0; at < line.size();) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;  // number, stage kind, stage seed, then one room kind per floor
}

TEST(HeadlessRunTest, OneSeedMakesOneRunAndOtherSeedsOtherStages) {
    const std::vector<std::string> play{"--autoplay", "--floor", "1", "--seconds", "6"};
    ProgramRun first = Headless(5, play);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.summary.is_object()) << first.err;
    ASSERT_TRUE(first.summary["stageRooms"].is_array()) << first.summary.dump();
    EXPECT_FALSE(first.summary["stageRooms"].empty());
    ASSERT_TRUE(first.summary["player"].is_object());

    // Everything the summary says, the player's cell and health included, repeats.
    ProgramRun second = Headless(5, play);
    EXPECT_EQ(second.summary, first.summary);
    EXPECT_EQ(second.out, first.out);

    std::set<int> chapterSeeds;
    std::set<std::string> stages;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        ProgramRun other = Headless(seed, {"--frames", "30"});
        ASSERT_EQ(other.exitCode, 0) << other.err;
        chapterSeeds.insert(int(other.summary["chapterSeed"]));
        stages.insert(other.summary["stageRooms"].dump());
    }
    EXPECT_EQ(chapterSeeds.size(), 4u);
    EXPECT_GT(stages.size(), 1u);
}

TEST(HeadlessRunTest, FloorOneArrivesInTheStagesSecondRoom) {
    // A move covers the screen with a wipe for a few seconds.
    ProgramRun run = Headless(7, {"--floor", "1", "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Json& s = run.summary;
    ASSERT_TRUE(s.is_object()) << run.err;
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["floor"], 1);
    EXPECT_EQ(s["roomsCleared"], 0);
    EXPECT_EQ(s["enemiesKilled"], 0);
    ASSERT_TRUE(s["aliveEnemies"].is_number_integer()) << s.dump();
    EXPECT_GE(int(s["aliveEnemies"]), 0);
    EXPECT_GT(int(s["player"]["health"]), 0);

    // The room is of the kind the catalog gives that chapter seed's first stage, floor 1.
    std::vector<std::string> catalog = CatalogFirstStage(int(s["chapterSeed"]));
    ASSERT_GE(catalog.size(), 5u);
    EXPECT_EQ(catalog[0], "1");
    EXPECT_EQ(s["roomType"], catalog[4]);
    EXPECT_EQ(s["stageRooms"].size(), catalog.size() - 3);

    // Without the option the run stays in the lobby.
    ProgramRun lobby = Headless(7, {"--seconds", "1"});
    EXPECT_EQ(lobby.summary["floor"], 0);
    EXPECT_EQ(lobby.summary["roomType"], "Lobby");
    EXPECT_EQ(lobby.summary["aliveEnemies"], 0);
}

TEST(HeadlessRunTest, AFloorPastTheStageStopsOnItsLastFloorWithAWarning) {
    ProgramRun run = Headless(7, {"--floor", "40", "--seconds", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int last = int(run.summary["stageRooms"].size()) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(run.summary["floor"], last);
    std::string warning = "--floor 40: the stage has no further floor; stopped on floor " +
                          std::to_string(last) + " after " + std::to_string(last) + " moves";
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
}

// The check that matters most: the bot, pressing keys alone, wins the first fighting room.
// Its elevator opens only then, so arriving on floor 2 or deeper proves the fight was won.
TEST(HeadlessRunTest, AutoplayWinsTheFightOnFloorOneAndTakesItsElevator) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ProgramRun arrival = Headless(seed, {"--floor", "1", "--seconds", "4"});
        ASSERT_EQ(arrival.exitCode, 0) << arrival.err;
        const int spawned = arrival.summary["aliveEnemies"];
        ASSERT_GT(spawned, 0) << arrival.summary.dump();

        ProgramRun fight = Headless(seed, {"--autoplay", "--floor", "1", "--seconds", "120"});
        ASSERT_EQ(fight.exitCode, 0) << fight.err;
        const engine::Json& s = fight.summary;
        EXPECT_EQ(s["deepestStage"], 1) << s.dump();
        EXPECT_GE(int(s["deepestFloor"]), 2) << s.dump();
        EXPECT_GE(int(s["roomsCleared"]), 1) << s.dump();
        EXPECT_GE(int(s["enemiesKilled"]), spawned) << s.dump();
        ASSERT_TRUE(s["defeats"].is_number_integer()) << s.dump();
        ASSERT_TRUE(s["player"].is_object()) << s.dump();
    }
}

// The run inventory as the summary and the save file tell it equals the fresh run's (gold 0,
// keys 3, pickaxes 100) with every logged change of the item manager applied in turn. Seed 8
// breaks pots and opens a chest on the way (a key spent, coins picked up).
TEST(HeadlessRunTest, AutoplaysInventoryIsTheFreshOnePlusEveryLoggedChange) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun run = Headless(8, {"--autoplay", "--seconds", "90"}, data);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::map<std::string, int> counts{{"gold", 0}, {"keys", 3}, {"pickaxes", 100}};
    std::map<int, int> stacks;
    int spent = 0;
    const std::regex currency(R"(\[ItemManager\] (gold|keys|pickaxes) ([+-]\d+) -> (\d+))");
    const std::regex stack(R"(\[ItemManager\] item (\d+) ([+-]\d+) -> (\d+))");
    std::istringstream lines(run.out + run.err);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, currency)) {
            const int delta = std::stoi(m[2]);
            counts[m[1]] += delta;
            EXPECT_EQ(counts[m[1]], std::stoi(m[3])) << line;
            if (delta < 0) spent -= delta;
        } else if (std::regex_search(line, m, stack)) {
            int& quantity = stacks[std::stoi(m[1])];
            quantity = std::max(0, quantity + std::stoi(m[2]));
            EXPECT_EQ(quantity, std::stoi(m[3])) << line;
            if (quantity == 0) stacks.erase(std::stoi(m[1]));
        }
    }
    EXPECT_GT(counts["gold"], 0) << "coins were picked up";
    EXPECT_GE(spent, 1) << "a chest was opened with a key";

    const engine::Json& inventory = run.summary["inventory"];
    ASSERT_TRUE(inventory.is_object()) << run.summary.dump();
    auto saved = engine::ParseJson(engine::testing::ReadFileBytes(data / "gameSave.json"));
    ASSERT_TRUE(saved);
    const engine::Json& file = saved.value()["inventory"];
    for (const auto& [name, count] : counts) {
        EXPECT_EQ(inventory[name], count) << name;
        EXPECT_EQ(file[name], count) << name;
    }
    std::map<int, int> summaryStacks, fileStacks;
    for (const engine::Json& entry : inventory["stacks"])
        summaryStacks[int(entry["itemId"])] = int(entry["quantity"]);
    for (const engine::Json& entry : file["items"])
        fileStacks[int(entry["itemId"])] = int(entry["quantity"]);
    EXPECT_EQ(summaryStacks, stacks);
    EXPECT_EQ(fileStacks, stacks);
}

// Twenty minutes of play reach the first stage's boss floor whatever the defeats on the way.
// The seeds run side by side, and still take minutes in a debug build: the test runs only when
// TESSERA_LONG_RUNS is set (docs/autoplay.md).
TEST(HeadlessRunTest, AutoplayReachesTheFirstStagesBossFloorInTwentyMinutes) {
    if (!std::getenv("TESSERA_LONG_RUNS")) GTEST_SKIP() << "set TESSERA_LONG_RUNS to run it";
    const std::vector<uint32_t> seeds{1, 2, 3};
    std::vector<std::future<ProgramRun>> runs;
    for (uint32_t seed : seeds)
        runs.push_back(std::async(std::launch::async, [seed] {
            return Headless(seed, {"--autoplay", "--seconds", "1200"});
        }));
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(seeds[i]));
        ProgramRun run = runs[i].get();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const engine::Json& s = run.summary;
        ASSERT_TRUE(s["stageRooms"].is_array()) << s.dump();
        const int bossFloor = int(s["stageRooms"].size()) - 1;
        const int stage = s["deepestStage"];
        EXPECT_TRUE(stage > 1 || (stage == 1 && int(s["deepestFloor"]) >= bossFloor)) << s.dump();
        ASSERT_TRUE(s["defeats"].is_number_integer()) << s.dump();
    }
}

// Standing still in the first fight, the player falls; Enter on the result screen restarts
// the stage: the same stage, room 0, a new layout, the player standing again.
TEST(HeadlessRunTest, AScriptedDefeatRestartsTheStageOnANewSeed) {
    engine::testing::TempFolder temp;
    const std::filesystem::path replay = temp / "confirm.replay";
    engine::testing::WriteFileBytes(replay, EnterTaps(30, 86, 2));
    ProgramRun arrival = Headless(1, {"--floor", "1", "--seconds", "4"});
    ProgramRun run = Headless(1, {"--floor", "1", "--seconds", "90", "--replay", replay.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Json& s = run.summary;
    EXPECT_EQ(s["defeats"], 1) << s.dump();
    EXPECT_EQ(s["stage"], arrival.summary["stage"]) << s.dump();
    EXPECT_EQ(s["floor"], 0) << s.dump();
    EXPECT_NE(s["chapterSeed"], arrival.summary["chapterSeed"]) << s.dump();
    ASSERT_TRUE(s["player"].is_object()) << s.dump();
    EXPECT_GT(int(s["player"]["health"]), 0) << s.dump();
    EXPECT_EQ(s["player"]["state"], "Idle") << s.dump();
}

// A run left on floor 2 is continued there after a restart on the same data folder once the
// prompt is answered (Enter presses the focused continue button).
TEST(HeadlessRunTest, ARunStoppedOnFloorTwoContinuesThereAfterARestart) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun first = Headless(4, {"--floor", "2", "--seconds", "8"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.summary["floor"], 2) << first.summary.dump();

    const std::filesystem::path replay = temp / "continue.replay";
    engine::testing::WriteFileBytes(replay, EnterTaps(1, 1, 1));
    ProgramRun second = Headless(9, {"--seconds", "5", "--replay", replay.string()}, data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const engine::Json& s = second.summary;
    EXPECT_EQ(s["stage"], first.summary["stage"]) << s.dump();
    EXPECT_EQ(s["floor"], 2) << s.dump();
    EXPECT_EQ(s["chapterSeed"], first.summary["chapterSeed"]) << s.dump();
    EXPECT_EQ(s["stageRooms"], first.summary["stageRooms"]) << s.dump();
    ASSERT_TRUE(s["player"].is_object()) << s.dump();
    EXPECT_GT(int(s["player"]["health"]), 0) << s.dump();

    // Unanswered, the prompt keeps the saved run: a third start still finds it.
    ProgramRun unanswered = Headless(9, {"--seconds", "3"}, data);
    EXPECT_EQ(unanswered.summary["floor"], 0) << "the lobby behind the prompt";
    ProgramRun third = Headless(9, {"--seconds", "5", "--replay", replay.string()}, data);
    EXPECT_EQ(third.summary["floor"], 2) << third.summary.dump();
}

// The save of `data` with its meta record changed by `change`.
void EditSavedMeta(const std::filesystem::path& data,
                   const std::function<void(engine::Json& meta)>& change) {
    const std::filesystem::path file = data / "gameSave.json";
    auto parsed = engine::ParseJson(engine::testing::ReadFileBytes(file));
    ASSERT_TRUE(parsed);
    engine::Json save = parsed.value();
    change(save["meta"]);
    engine::testing::WriteFileBytes(file, save.dump(4));
}

TEST(HeadlessRunTest, PendingGrantsAndAPermanentLevelReachTheFreshRunAndLeaveTheSave) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun plain = Headless(3, {"--seconds", "1"}, data);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_TRUE(plain.summary["stats"].is_object()) << plain.summary.dump();
    EXPECT_EQ(plain.summary["karma"],
              (engine::Json{{"points", 0}, {"grade", 0}, {"remainder", 0}}));
    EditSavedMeta(data, [](engine::Json& meta) {
        meta["pendingGrants"] = engine::Json::array(
            {{{"grantId", "key"}, {"quantity", 2}}, {{"grantId", "Gold"}, {"quantity", 7}}});
        meta["permanentLevels"] = engine::Json::array({{{"id", "vitality"}, {"level", 2}}});
    });

    ProgramRun granted = Headless(3, {"--seconds", "1"}, data);
    ASSERT_EQ(granted.exitCode, 0) << granted.err;
    const engine::Json& s = granted.summary;
    EXPECT_EQ(s["inventory"]["keys"], int(plain.summary["inventory"]["keys"]) + 2) << s.dump();
    EXPECT_EQ(s["inventory"]["gold"], int(plain.summary["inventory"]["gold"]) + 7) << s.dump();
    EXPECT_EQ(double(s["stats"]["Hp"]), double(plain.summary["stats"]["Hp"]) + 10) << s.dump();
    auto saved = engine::ParseJson(engine::testing::ReadFileBytes(data / "gameSave.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value()["meta"]["pendingGrants"], engine::Json::array()) << "consumed once";
    EXPECT_EQ(saved.value()["meta"]["permanentLevels"][0]["level"], 2);
}

TEST(HeadlessRunTest, AContinuedRunShowsTheGradeItsPointsReachNotTheSavedOne) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun first = Headless(4, {"--floor", "1", "--seconds", "6"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EditSavedMeta(data, [](engine::Json& meta) {
        meta["runtimeKarmaPoints"] = 75;
        meta["runtimeKarmaGrade"] = 9;
    });
    const std::filesystem::path replay = temp / "continue.replay";
    engine::testing::WriteFileBytes(replay, EnterTaps(1, 1, 1));
    ProgramRun second = Headless(9, {"--seconds", "5", "--replay", replay.string()}, data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.summary["floor"], 1) << second.summary.dump();
    // The default ladder: 60 points reach grade 3, and 15 more are on the way to grade 4.
    EXPECT_EQ(second.summary["karma"],
              (engine::Json{{"points", 75}, {"grade", 3}, {"remainder", 15}}));
}

// The continue prompt of a saved run is on the stack and holds play until it is answered:
// Escape leaves it open, Enter continues, and the summary shows both.
TEST(HeadlessRunTest, TheContinuePromptIgnoresEscapeAndEnterContinues) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun first = Headless(4, {"--floor", "1", "--seconds", "6"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.summary["popupStack"], engine::Json::array()) << first.summary.dump();
    EXPECT_EQ(first.summary["paused"], false) << first.summary.dump();

    const std::filesystem::path escape = temp / "escape.replay";
    engine::testing::WriteFileBytes(escape, "1.0 key Escape down\n1.06 key Escape up\n");
    ProgramRun waiting = Headless(9, {"--seconds", "3", "--replay", escape.string()}, data);
    ASSERT_EQ(waiting.exitCode, 0) << waiting.err;
    EXPECT_EQ(waiting.summary["popupStack"], engine::Json::array({"ContinuePrompt"}))
        << waiting.summary.dump();
    EXPECT_EQ(waiting.summary["paused"], true);

    const std::filesystem::path answer = temp / "answer.replay";
    engine::testing::WriteFileBytes(
        answer, "1.0 key Escape down\n1.06 key Escape up\n" + EnterTaps(1.5, 1.5, 1));
    ProgramRun continued = Headless(9, {"--seconds", "5", "--replay", answer.string()}, data);
    ASSERT_EQ(continued.exitCode, 0) << continued.err;
    EXPECT_EQ(continued.summary["popupStack"], engine::Json::array()) << continued.summary.dump();
    EXPECT_EQ(continued.summary["paused"], false);
    EXPECT_EQ(continued.summary["floor"], 1) << continued.summary.dump();
}

// Taps of keys, `key` at each time, 0.1 s long.
std::string Taps(const std::vector<std::pair<double, std::string>>& taps) {
    std::string script;
    for (const auto& [t, key] : taps)
        script += std::to_string(t) + " key " + key + " down\n" + std::to_string(t + 0.1) +
                  " key " + key + " up\n";
    return script;
}

// On the stage's blessing floor the player walks up to the altar, talks to it and places the
// blessing with the keys alone: Enter picks it up, D carries it onto slot 0, Enter drops it,
// S four times reaches the confirm button and Enter confirms.
TEST(HeadlessRunTest, ABlessingTakenAtTheAltarIsPlacedWithTheKeysAlone) {
    ProgramRun look = Headless(1, {"--seconds", "1"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    int floor = -1;
    const engine::Json& rooms = look.summary["stageRooms"];
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == "Prison_Blessing_01") floor = int(i);
    ASSERT_GT(floor, 0) << look.summary.dump();

    engine::testing::TempFolder temp;
    const std::filesystem::path replay = temp / "place.replay";
    engine::testing::WriteFileBytes(replay, Taps({{8.0, "W"},
                                                  {9.0, "W"},
                                                  {10.0, "Enter"},
                                                  {10.5, "D"},
                                                  {11.0, "Enter"},
                                                  {11.5, "S"},
                                                  {11.8, "S"},
                                                  {12.1, "S"},
                                                  {12.4, "S"},
                                                  {13.0, "Enter"}}));
    const std::string floorArg = std::to_string(floor);
    ProgramRun mid =
        Headless(1, {"--floor", floorArg, "--seconds", "11.3", "--replay", replay.string()});
    ASSERT_EQ(mid.exitCode, 0) << mid.err;
    EXPECT_EQ(mid.summary["roomType"], "Blessing") << mid.summary.dump();
    EXPECT_EQ(mid.summary["popupStack"], engine::Json::array({"BlessBingoPopup"}));
    EXPECT_EQ(mid.summary["paused"], true);
    EXPECT_EQ(mid.summary["blessings"], engine::Json::array()) << "nothing before the confirm";

    ProgramRun done =
        Headless(1, {"--floor", floorArg, "--seconds", "15", "--replay", replay.string()});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    const engine::Json& s = done.summary;
    ASSERT_EQ(s["blessings"].size(), 1u) << s.dump();
    EXPECT_EQ(s["blessings"][0]["slots"], engine::Json::array({0})) << s.dump();
    EXPECT_EQ(s["popupStack"], engine::Json::array());
    EXPECT_EQ(s["paused"], false);
}

TEST(HeadlessRunTest, ABadFloorIsACommandLineError) {
    for (const char* bad : {"-2", "one", ""}) {
        ProgramRun run = Headless(1, {"--floor", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find(std::string("tessera: --floor expects a whole number of at least "
                                           "0, got '") +
                               bad + "'"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.summary.is_null());
    }
}

// Four stat blessings that complete row 0 with Power: each at grade 1, and player 0's stats
// as their buffs give them at that grade. Only these two members are compared, as the summary
// gains others.
TEST(HeadlessRunTest, BlessingsCompletingARowShowTheirGradesAndStats) {
    ProgramRun run = Headless(1, {"--seconds", "1", "--blessings",
                                  "1001:Power@0,1002:Power@1,1003:Power@2,1009:Power@3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto golden = engine::ParseJson(engine::testing::ReadFileBytes(
        std::filesystem::path(TESSERA_FIXTURES_DIR) / "blessings" / "row0_summary.json"));
    ASSERT_TRUE(golden);
    ASSERT_TRUE(run.summary.is_object());
    EXPECT_EQ(run.summary["blessings"], golden.value()["blessings"]);
    EXPECT_EQ(run.summary["stats"], golden.value()["stats"]);
    for (const auto& bless : run.summary["blessings"])
        EXPECT_EQ(bless["grades"]["Power"], 1);
}

// The fangs' counter in the summary is the count of their last kill line (0 after a heal), and
// they heal once per full threshold of kill lines.
TEST(HeadlessRunTest, TheVampiricFangsCounterMatchesTheirKillLines) {
    ProgramRun run = Headless(1, {"--autoplay", "--seconds", "120", "--blessings", "1039:Scale@0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string kill = "[흡혈 송곳니] 킬 카운트: ";
    const std::string heal = "[흡혈 송곳니] 조건 달성!";
    int kills = 0, heals = 0, last = 0, threshold = 0;
    std::istringstream lines(run.out + run.err);
    for (std::string line; std::getline(lines, line);) {
        if (size_t at = line.find(kill); at != std::string::npos) {
            ++kills;
            std::istringstream numbers(line.substr(at + kill.size()));
            char slash = 0;
            numbers >> last >> slash >> threshold;
        } else if (line.find(heal) != std::string::npos) {
            ++heals;
            last = 0;
        }
    }
    ASSERT_GT(kills, 0) << "the autoplay kills something in two minutes";
    ASSERT_GT(threshold, 0);
    EXPECT_EQ(heals, kills / threshold);
    ASSERT_TRUE(run.summary.is_object());
    ASSERT_EQ(run.summary["blessings"].size(), 1u);
    EXPECT_EQ(run.summary["blessings"][0]["customStateValue"].get<double>(), last);
}

TEST(HeadlessRunTest, AMalformedBlessingListIsRefusedWithItsEntry) {
    struct Case {
        const char* list;
        const char* message;
    };
    for (const Case& c : {Case{"1001@16", "'1001@16': the slot"},
                          {"1001:Might@0", "unknown tag"},
                          {"1001", "expected <item id>"}}) {
        ProgramRun run = Headless(1, {"--frames", "1", "--blessings", c.list});
        EXPECT_EQ(run.exitCode, 2) << c.list;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// The source of the summary's audio that plays a music clip, or null.
engine::Json PlayingMusic(const engine::Json& audio) {
    for (const auto& source : audio["sources"])
        if (source["playing"] == true && source["clip"].is_string() &&
            source["clip"].get<std::string>().starts_with("BGM_"))
            return source;
    return nullptr;
}

TEST(HeadlessRunTest, TheLobbyPlaysTheDefaultMusicAtFullVolume) {
    ProgramRun run = Headless(1, {"--seconds", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Json& audio = run.summary["audio"];
    ASSERT_TRUE(audio.is_object()) << run.summary.dump();
    EXPECT_EQ(audio["musicState"], "SourceB");
    engine::Json music = PlayingMusic(audio);
    ASSERT_TRUE(music.is_object()) << audio.dump();
    EXPECT_EQ(music["clip"], "BGM_Default");
    EXPECT_EQ(music["volume"], 1.0);
    ASSERT_FALSE(audio["started"].empty());
    EXPECT_EQ(audio["started"][0]["clip"], "BGM_Default");
    EXPECT_LT(audio["started"][0]["time"].get<double>(), 0.5);
    for (const char* group : {"MasterVolume", "BGMVolume", "SFXVolume", "UIVolume"}) {
        EXPECT_EQ(audio["groups"][group]["dB"], 0.0) << group;
        EXPECT_EQ(audio["groups"][group]["muted"], false) << group;
    }
}

TEST(HeadlessRunTest, AShopFloorPlaysTheShopMusic) {
    // Seed 9's first stage has its shop on floor 3.
    ProgramRun run = Headless(9, {"--floor", "3", "--seconds", "15"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.summary["roomType"], "Shop") << run.summary.dump();
    engine::Json music = PlayingMusic(run.summary["audio"]);
    ASSERT_TRUE(music.is_object()) << run.summary["audio"].dump();
    EXPECT_EQ(music["clip"], "BGM_Shop");
    EXPECT_EQ(music["volume"], 1.0);
}

bool IsPng(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return false;
    std::string bytes = engine::testing::ReadFileBytes(file);
    return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// A picture of the placement mid-way (the new blessing carried over the board) and one of the
// continue prompt of a saved run are written; the summary says what they show.
TEST(HeadlessRunTest, ScreenshotsOfThePlacementAndOfTheContinuePrompt) {
    ProgramRun look = Headless(1, {"--seconds", "1"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    int floor = -1;
    const engine::Json& rooms = look.summary["stageRooms"];
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == "Prison_Blessing_01") floor = int(i);
    ASSERT_GT(floor, 0) << look.summary.dump();

    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    const std::filesystem::path replay = temp / "carry.replay";
    engine::testing::WriteFileBytes(replay,
                                    Taps({{8.0, "W"}, {9.0, "W"}, {10.0, "Enter"}, {10.5, "D"}}));
    const std::filesystem::path placing = temp / "placing.png";
    ProgramRun mid = Headless(1,
                              {"--floor", std::to_string(floor), "--seconds", "11.3", "--replay",
                               replay.string(), "--screenshot", placing.string()},
                              data);
    ASSERT_EQ(mid.exitCode, 0) << mid.err;
    EXPECT_TRUE(IsPng(placing));
    EXPECT_EQ(mid.summary["popupStack"], engine::Json::array({"BlessBingoPopup"}));
    EXPECT_EQ(mid.summary["paused"], true);

    const std::filesystem::path prompt = temp / "prompt.png";
    ProgramRun saved = Headless(9, {"--seconds", "2", "--screenshot", prompt.string()}, data);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(IsPng(prompt));
    EXPECT_EQ(saved.summary["popupStack"], engine::Json::array({"ContinuePrompt"}))
        << saved.summary.dump();
    EXPECT_EQ(saved.summary["paused"], true);
}

// The lobby's HUD shows player 0's hearts, energy, stats and the fresh run's currencies.
TEST(HeadlessRunTest, TheLobbyHudShowsThePlayersNumbers) {
    engine::testing::TempFolder temp;
    ProgramRun run = Headless(1, {"--seconds", "1"}, temp / "data");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Json& hud = run.summary["hud"];
    ASSERT_TRUE(hud.is_object()) << run.summary.dump();
    const engine::Json& player = run.summary["player"];
    const int health = player["health"].get<int>();
    const int shield = player["shield"].get<int>();
    EXPECT_EQ(hud["hearts"].size(), size_t((health + shield + 1) / 2)) << hud.dump();
    EXPECT_EQ(hud["hearts"][0], "UI_Heart_Full");
    EXPECT_FALSE(hud["energyAlphas"].empty());
    EXPECT_EQ(hud["stats"]["attack"], std::to_string(run.summary["stats"]["Attack"].get<int>()));
    EXPECT_EQ(hud["currencies"], (engine::Json{{"gold", "0"}, {"keys", "3"}, {"pickaxes", "100"}}));
}

// In the lobby the player walks up to the camp fire, talks to it, walks the character select
// to the Mage with D and confirms with Enter: the Mage stands on the same cell and play runs on.
TEST(HeadlessRunTest, TheCampFireSwapsToTheCharacterPickedWithTheKeys) {
    engine::testing::TempFolder temp;
    const std::filesystem::path replay = temp / "swap.replay";
    engine::testing::WriteFileBytes(
        replay, Taps({{1.5, "W"}, {2.5, "W"}, {3.5, "W"}, {4.5, "D"}, {5.2, "Enter"}}));
    ProgramRun open = Headless(1, {"--seconds", "4.2", "--replay", replay.string()});
    ASSERT_EQ(open.exitCode, 0) << open.err;
    EXPECT_EQ(open.summary["popupStack"], engine::Json::array({"CharacterSelectPopup"}))
        << open.summary.dump();
    EXPECT_EQ(open.summary["player"]["type"], "Warrior");

    ProgramRun done = Headless(1, {"--seconds", "7", "--replay", replay.string()});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.summary["player"]["type"], "Mage") << done.summary.dump();
    EXPECT_EQ(done.summary["player"]["cell"], engine::Json::array({6, 5}));
    EXPECT_EQ(done.summary["popupStack"], engine::Json::array());
    EXPECT_EQ(done.summary["paused"], false);
}

// On the shop floor of seed 5 the player walks up to the keeper and talks to him: the shop
// opens with its three offers; D focuses the first offer's buy button and Enter tries to buy it
// with no gold, which the log refuses and leaves the offer on sale.
TEST(HeadlessRunTest, TheKeeperOpensTheShopAndAPurchaseWithoutGoldIsRefused) {
    ProgramRun look = Headless(5, {"--seconds", "1"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const engine::Json& rooms = look.summary["stageRooms"];
    int floor = -1;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == "Prison_Shop_01" && floor < 0) floor = int(i);
    ASSERT_GT(floor, 0) << look.summary.dump();
    EXPECT_EQ(look.summary["shop"], engine::Json::array()) << "nothing drawn before a visit";

    engine::testing::TempFolder temp;
    std::vector<std::pair<double, std::string>> taps;
    for (int step = 0; step < 7; ++step)
        taps.push_back({9.0 + 0.6 * step, "W"});
    taps.push_back({13.7, "D"});
    taps.push_back({14.2, "Enter"});
    const std::filesystem::path replay = temp / "shop.replay";
    engine::testing::WriteFileBytes(replay, Taps(taps));
    const std::filesystem::path logFile = temp / "run.log";
    ProgramRun run = Headless(5, {"--floor", std::to_string(floor), "--seconds", "15", "--replay",
                                  replay.string(), "--log", logFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Json& s = run.summary;
    EXPECT_EQ(s["roomType"], "Shop") << s.dump();
    EXPECT_EQ(s["popupStack"], engine::Json::array({"NPCShopPopup"})) << s.dump();
    ASSERT_EQ(s["shop"].size(), 3u) << s.dump();
    for (const engine::Json& offer : s["shop"]) {
        EXPECT_TRUE(offer["item"].is_string()) << offer.dump();
        EXPECT_GT(offer["price"].get<int>(), 0) << offer.dump();
        EXPECT_EQ(offer["sold"], false) << offer.dump();
    }
    EXPECT_EQ(s["inventory"]["gold"], 0);
    EXPECT_NE(engine::testing::ReadFileBytes(logFile).find("골드가 부족합니다!"),
              std::string::npos);
}

// On the same floor, six steps up bring the player beside the keeper: his name stands over
// him in the keeper's colour until the player walks off, and the picture shows it.
TEST(HeadlessRunTest, TheKeepersNameStandsOverHimWhileThePlayerIsBesideHim) {
    ProgramRun look = Headless(5, {"--seconds", "1"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const engine::Json& rooms = look.summary["stageRooms"];
    int floor = -1;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == "Prison_Shop_01" && floor < 0) floor = int(i);
    ASSERT_GT(floor, 0) << look.summary.dump();
    EXPECT_EQ(look.summary["worldMessages"], engine::Json::array());

    engine::testing::TempFolder temp;
    std::vector<std::pair<double, std::string>> taps;
    for (int step = 0; step < 6; ++step)
        taps.push_back({9.0 + 0.6 * step, "W"});
    const std::filesystem::path replay = temp / "keeper.replay";
    engine::testing::WriteFileBytes(replay, Taps(taps));
    const std::filesystem::path picture = temp / "keeper.png";
    for (const char* locale : {"ko-KR", "en-US"}) {
        SCOPED_TRACE(locale);
        ProgramRun run =
            Headless(5, {"--floor", std::to_string(floor), "--seconds", "13.5", "--replay",
                         replay.string(), "--locale", locale, "--screenshot", picture.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const engine::Json& s = run.summary;
        EXPECT_EQ(s["roomType"], "Shop") << s.dump();
        EXPECT_EQ(s["popupStack"], engine::Json::array()) << s.dump();
        const engine::Json name = {{"text", locale == std::string("ko-KR") ? "상인" : "Merchant"},
                                   {"persistent", true},
                                   {"anchor", "ShopKeeper"}};
        EXPECT_EQ(s["worldMessages"], engine::Json::array({name})) << s.dump();
        EXPECT_EQ(s["missingGlyphs"], 0);
        EXPECT_TRUE(IsPng(picture));
    }
}

// A cleared game's result screen leads to the karma shop, and the bot reincarnates from it
// into a fresh run with the ended run's karma gone.
TEST(HeadlessRunTest, AGameClearOpensTheKarmaShopAndTheBotReincarnates) {
    ProgramRun run = Headless(2, {"--game-clear", "--autoplay", "--seconds", "12"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    const size_t shop = log.find("[PopupCanvasManager] 미르엘 카르마상점 BGM 재생 시작");
    ASSERT_NE(shop, std::string::npos) << log;
    EXPECT_NE(log.find("[KarmaUIController] 로비로 돌아감 - 기본 BGM 복원", shop),
              std::string::npos);
    EXPECT_EQ(run.summary["karma"], (engine::Json{{"points", 0}, {"grade", 0}, {"remainder", 0}}));
}

// With the keys alone, on a continued run holding 500 karma points (grade 5): continue, confirm
// the result screen, buy the first offer, then down twice and right to the reincarnate button
// and Enter. The purchase outlives the reincarnation; the karma belonged to the run that ended.
TEST(HeadlessRunTest, AReplayBuysInTheKarmaShopAndReincarnatesIntoAFreshLobby) {
    engine::testing::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    ProgramRun first = Headless(4, {"--floor", "1", "--seconds", "6"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EditSavedMeta(data, [](engine::Json& meta) { meta["runtimeKarmaPoints"] = 500; });
    const std::filesystem::path replay = temp / "shop.replay";
    std::string script;
    for (auto [at, key] :
         {std::pair{1.0, "Enter"}, std::pair{8.0, "Enter"}, std::pair{9.5, "Right"},
          std::pair{10.0, "Enter"}, std::pair{10.5, "Down"}, std::pair{11.0, "Down"},
          std::pair{11.5, "Right"}, std::pair{12.0, "Enter"}})
        script += std::to_string(at) + " key " + key + " down\n" + std::to_string(at + 0.06) +
                  " key " + key + " up\n";
    engine::testing::WriteFileBytes(replay, script);
    ProgramRun run =
        Headless(4, {"--game-clear", "--seconds", "14", "--replay", replay.string()}, data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    EXPECT_NE(log.find("[KarmaUIController] 로비로 돌아감 - 기본 BGM 복원"), std::string::npos)
        << log;
    const engine::Json& s = run.summary;
    EXPECT_EQ(s["floor"], 0) << s.dump();
    EXPECT_EQ(s["karma"], (engine::Json{{"points", 0}, {"grade", 0}, {"remainder", 0}}))
        << s.dump();
    auto saved = engine::ParseJson(engine::testing::ReadFileBytes(data / "gameSave.json"));
    ASSERT_TRUE(saved);
    const engine::Json& meta = saved.value()["meta"];
    int levels = 0;
    for (const auto& level : meta["permanentLevels"])
        levels += int(level["level"]);
    EXPECT_EQ(levels, 1) << meta.dump();
    EXPECT_EQ(meta["pendingGrants"], engine::Json::array());
}

}  // namespace
}  // namespace tessera
