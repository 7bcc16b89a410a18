/*
 * Drives blessing effects that launch attacks and checks how often, when and how hard they strike.
 * A test gives the holder one blessing through Hold, raises the game event the effect listens to,
 * steps frames, then reads launch counts, enemy health, sounds, logged errors and the charge count
 * kept in the copy. Sound counts add up over a test, so later rounds compare against running
 * totals. Where a test runs several blessings, it clears the holder and runs a frame between them
 * so that the next one starts alone.
 */
#include "blessings/effects/shot_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "tests/blessings/bless/effect_attack_support.h"

namespace {

using bless_testing::Values;

class ShotEffectsTest : public bless_testing::EffectAttackTest {
  protected:
    // Raises the event directly, with no real movement, so one call stands for one finished move.
    void Move() { player->moveSystem()->OnMoveEnd.Invoke(*player, nullptr); }
    void SkillBegins() { PlayerSystem().onActiveSkillComplete.Invoke(); }

    // How many times exactly `line` was logged as an error.
    size_t Errors(std::string_view line) const {
        size_t n = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error && entry.message == line) ++n;
        return n;
    }

    // The game times at which `attack` was launched from now until `until`.
    std::vector<double> LaunchTimes(const AttackData& attack, double until) {
        // Notes the time after a frame in which the launch count changed, so several launches
        // within one frame would give a single entry.
        std::vector<double> times;
        int seen = Launches(attack);
        // The margin keeps rounding in the clock from adding one more frame past the end time.
        while (Now() < until - 1e-9) {
            RunFrames(1);
            if (Launches(attack) != seen) {
                seen = Launches(attack);
                times.push_back(Now());
            }
        }
        return times;
    }
};

// A Chance of 1 makes the roll certain, and a Power of 0.5 turns 10 damage into 10 * 1.5 = 15. The
// grade 1 attack is there so that a wrong index would show up as a launch of it.
TEST_F(ShotEffectsTest, EachShotLaunchesItsGradesAttackWithThePowerValueAndItsSound) {
    Character& enemy = Enemy(3, 1);
    struct Case {
        const char* kind;
        std::function<void()> trigger;
        const char* sound;
    };
    const Case cases[] = {
        {"NovaBuff", [this] { Move(); }, "nova"},
        {"BlueNovaBuff", [this] { Move(); }, "ice nova"},
        {"ExplosiveMushroomBuff", [this] { Move(); }, "mushroom"},
        {"JavelinBuff", [this] { SkillBegins(); }, "javelin"},
    };
    for (const Case& c : cases) {
        AttackData& grade0 = MakeAttack(std::string(c.kind) + "0");
        AttackData& grade1 = MakeAttack(std::string(c.kind) + "1");
        TargetingOf(grade0).result = TargetingResult(std::vector<GridEntity*>{&enemy});
        Hold<BlessEffect>(c.kind, {Values(BlessTag::Power, {0.5f}), Values(BlessTag::Chance, {1})},
                          BlessTag::Power, nullptr, {&grade0, &grade1});
        ASSERT_NE(Effect<BlessEffect>(), nullptr) << c.kind;
        // Read anew in each round because the same enemy takes the hits of all four blessings.
        const int before = enemy.healthSystem()->CurrentHp();
        c.trigger();
        RunFrames(4);
        EXPECT_EQ(Launches(grade0), 1) << c.kind;
        EXPECT_EQ(Launches(grade1), 0) << c.kind << ": a Power copy stays at its base grade";
        EXPECT_EQ(before - enemy.healthSystem()->CurrentHp(), 15)
            << c.kind << ": 10 raised by half for this launch";
        EXPECT_EQ(sounds.played[c.sound], 1) << c.kind;
        holder->ClearAllArtifacts(true);
        RunFrames(1);
    }
    // Without the blessing the same attack deals its plain damage.
    AttackData& plain = MakeAttack("Plain");
    TargetingOf(plain).result = TargetingResult(std::vector<GridEntity*>{&enemy});
    const int before = enemy.healthSystem()->CurrentHp();
    PlayerSystem().GenerateAttack(plain, player, nullptr, nullptr);
    RunFrames(4);
    EXPECT_EQ(before - enemy.healthSystem()->CurrentHp(), 10);
}

// The copy is at grade 1 while the attack list holds only index 0. Both value lists have two
// entries, so the roll still succeeds at grade 1 and the missing attack is what stops the launch
// and its sound.
TEST_F(ShotEffectsTest, ANovaWhoseGradeHasNoAttackLogsTheIndexAndLaunchesNothing) {
    AttackData& only = MakeAttack("Nova0");
    auto* nova = Hold<ActiveNovaEffect>(
        "NovaBuff", {Values(BlessTag::Power, {0.5f, 0.5f}), Values(BlessTag::Chance, {1, 1})},
        BlessTag::Scale, nullptr, {&only}, 1);
    ASSERT_NE(nova, nullptr);
    // Drops what was logged while the blessing was set up, so the count below covers the two moves
    // alone.
    log.Clear();
    Move();
    Move();
    EXPECT_EQ(Launches(only), 0);
    EXPECT_EQ(Errors("[NovaEffect] 등급 1에 맞는 AttackData가 설정되지 않았습니다!"), 2u)
        << "once per successful roll";
    EXPECT_EQ(sounds.played["nova"], 0);
    holder->ClearAllArtifacts(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ActiveNovaEffect] 정리 완료."));
}

TEST_F(ShotEffectsTest, ThunderboltStrikesTenTimesPerRoomEntryAtItsInterval) {
    struct Case {
        float time;    // the Time value
        double apart;  // seconds between two strikes
    };
    int sounded = 0;
    // With a Time of 1.5 the ten strikes take 15 seconds, inside the 20 second window. With a Time
    // of 0 they do not fall together but come 1/64 second apart.
    for (const Case& c : {Case{1.5f, 1.5}, {0, 1.0 / 64}}) {
        AttackData& bolt = MakeAttack("Bolt0");
        auto* effect = Hold<ActiveThunderboltEffect>(
            "ThunderboltBuff", {Values(BlessTag::Power, {0}), Values(BlessTag::Time, {c.time})},
            BlessTag::Time, nullptr, {&bolt});
        ASSERT_NE(effect, nullptr);
        // Five seconds would cover three intervals of 1.5, so a timer running without charges
        // would be caught.
        EXPECT_TRUE(LaunchTimes(bolt, Now() + 5).empty()) << "no charges before a room entry";

        // The second entry begins with the charges used up and must fill them to 10 again.
        for (int entry = 0; entry < 2; ++entry) {
            events.OnRoomEnter.Invoke(nullptr);
            EXPECT_EQ(copy->customStateValue(), 10);
            const double start = Now();
            std::vector<double> times = LaunchTimes(bolt, start + 20);
            ASSERT_EQ(times.size(), 10u) << c.time << ", entry " << entry;
            for (size_t i = 0; i < times.size(); ++i)
                EXPECT_NEAR(times[i] - start, c.apart * double(i + 1), 1e-6) << c.time << ", " << i;
            EXPECT_EQ(copy->customStateValue(), 0);
            sounded += 10;
            EXPECT_EQ(sounds.played["thunderbolt"], sounded);
        }
        holder->ClearAllArtifacts(true);
        RunFrames(1);
    }
}

TEST_F(ShotEffectsTest, ABoardChangeBetweenBoltsKeepsTheChargesAndRestartsTheWait) {
    AttackData& bolt = MakeAttack("Bolt0");
    Hold<ActiveThunderboltEffect>("ThunderboltBuff",
                                  {Values(BlessTag::Power, {0}), Values(BlessTag::Time, {1.5f})},
                                  BlessTag::Time, nullptr, {&bolt});
    events.OnRoomEnter.Invoke(nullptr);
    const double start = Now();
    ASSERT_EQ(LaunchTimes(bolt, start + 4.5).size(), 3u);
    RunUntil(start + 5.25);  // halfway to the fourth
    holder->ReapplyAllBuffs();
    // Fetched again because the rebuild replaces the effect objects.
    auto* rebuilt = Effect<ActiveThunderboltEffect>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->chargesLeft(), 7);
    const double rebuiltAt = Now();
    std::vector<double> times = LaunchTimes(bolt, rebuiltAt + 20);
    ASSERT_EQ(times.size(), 7u);
    EXPECT_NEAR(times[0] - rebuiltAt, 1.5, 1e-6) << "a full wait after the rebuild";
}

// The last argument of Hold puts 10 into the copy's stored state, so the effect starts with
// charges and needs no room entry. Each elapsed interval logs one error and leaves both the
// effect's count and the stored one at 10.
TEST_F(ShotEffectsTest, AThunderboltWithoutAnAttackForItsGradeSpendsNoCharge) {
    auto* effect = Hold<ActiveThunderboltEffect>(
        "ThunderboltBuff", {Values(BlessTag::Time, {0.5f})}, BlessTag::Time, nullptr, {}, 0, 10);
    ASSERT_NE(effect, nullptr);
    RunUntil(Now() + 1.1);
    EXPECT_EQ(effect->chargesLeft(), 10);
    EXPECT_EQ(copy->customStateValue(), 10);
    EXPECT_EQ(Errors("[ActiveThunderboltEffect] 등급 0에 맞는 AttackData가 없습니다!"), 2u)
        << "at 0.5 s and 1 s";
}

}  // namespace
