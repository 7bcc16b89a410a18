/*
 * Drives two player kinds through cast and release on a simulated clock. StartCasting opens the
 * cast and PerformSkillActionFromCasting releases it: the warrior dashes and then strikes, while
 * the archer ends a channel that fired during the cast and shoots once more. The recording attack
 * system supplies the evidence: performed counts begun attacks, pending holds the accepted request
 * and generatedAt gets one entry per volley. Its cooldown stays on until a test clears
 * coolingDown, so the expected volleys depend on where that line stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/character/character_anim_id.h"
#include "combat/player/player_archer.h"
#include "combat/player/player_warrior.h"
#include "tests/combat/player/player_fixture.h"

namespace {

using character_testing::kFrame;
using player_testing::PlayerTest;
using State = CharacterState;

// ---- the warrior: dash, then strike

// The warrior starts at (1, 1) facing right; a dash cell takes 0.075 s (a quarter of the
// 0.3 s step).
TEST_F(PlayerTest, TheWarriorDashesUpToThreeCellsThenStrikesFromWhereTheDashEnded) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        bool occupiedAhead;  // another character on the first cell ahead
        bool rooted;
        int strikeColumn;  // -1: no strike
        int cellsDashed;
    };
    // Each map has three rows of five cells, so the player's row is the middle one and ends at
    // column 4: three cells from column 1 give 1 + 3 = 4. With the first cell ahead taken the
    // strike still happens, from column 1; of these cases only root refuses the skill altogether.
    const Case cases[] = {
        {"open floor: three cells", {".....", ".....", "....."}, false, false, 4, 3},
        {"a wall on the first cell ahead", {".....", "..#..", "....."}, false, false, 1, 0},
        {"a character on the first cell ahead", {".....", ".....", "....."}, true, false, 1, 0},
        {"rooted: refused", {".....", ".....", "....."}, false, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWarrior& p = SpawnPlayer<PlayerWarrior>(c.map);
        Character* blocker = c.occupiedAhead ? &Spawn(2, 1) : nullptr;
        // Root for 5 s outlasts the 1.5 s run, so the refusal cannot turn into a late dash.
        if (c.rooted) Afflict(p, StatusType::Root, 5);
        p.SetDirection(Direction::Right);
        int cellsDashed = 0;
        p.moveSystem()->OnMoveEnd.Add([&](Character&, Grid*) { ++cellsDashed; });
        int strikeColumn = -1;
        int strikesStarted = 0;
        p.StartCasting();
        ASSERT_EQ(p.currentState(), State::Casting);
        const double released = Now();
        // The callback reads the player's cell at the moment the strike starts, which tells a
        // strike at the end of the dash from one that begins too early. If it never runs,
        // strikeColumn stays -1.
        p.PerformSkillActionFromCasting(&skill, [&] {
            ++strikesStarted;
            strikeColumn = p.thisGrid()->x();
        });
        EXPECT_FALSE(p.animator()->GetBool(PlayerAnimID::Casting));

        // A full dash takes 3 x 0.075 = 0.225 s, so 1.5 s leaves time for the strike to end and
        // the state to return to Idle.
        RunUntil(released + 1.5);
        EXPECT_EQ(strikeColumn, c.strikeColumn);
        EXPECT_EQ(strikesStarted, c.strikeColumn < 0 ? 0 : 1);
        EXPECT_EQ(PlayerAttacks().performed, c.strikeColumn < 0 ? 0 : 1);
        EXPECT_EQ(cellsDashed, c.cellsDashed);
        EXPECT_EQ(p.thisGrid(), At(c.strikeColumn < 0 ? 1 : c.strikeColumn, 1));
        EXPECT_EQ(p.currentState(), State::Idle);
        EXPECT_FALSE(p.animator()->GetBool(CharacterAnimID::Dash));
        // The callbacks refer to locals of this iteration, so the player has to go before they
        // leave scope.
        runtime.Destroy(p.gameObject());
        if (blocker) runtime.Destroy(blocker->gameObject());
        RunFrames(1);
    }
}

// Held from the controller: a press to the right, a full charge, the release; the state
// is Dash on every frame until the strike begins, so a tap given during the dash waits.
TEST_F(PlayerTest, TheDashHoldsItsStateForTheWholeDashSoATapCannotCutIn) {
    SpawnPlayer<PlayerWarrior>();
    controller->VirtualMoveStart(Direction::Right);
    RunUntil(1.0);
    controller->VirtualMoveCancel(Direction::Right);
    RunFrames(1);
    ASSERT_EQ(player->currentState(), State::Dash);
    ASSERT_EQ(PlayerAttacks().performed, 0);

    Tap(Direction::Up, 2 * kFrame);
    std::vector<State> seen;
    while (PlayerAttacks().performed == 0 && Now() < 3) {
        // The state is noted before each frame runs, so the frame in which the strike begins is
        // not in the list and each entry must be Dash. The 3 s limit ends the loop if no strike
        // comes.
        seen.push_back(player->currentState());
        RunFrames(1);
    }
    ASSERT_EQ(PlayerAttacks().performed, 1) << "the strike follows the dash";
    for (State s : seen)
        EXPECT_EQ(s, State::Dash);
    EXPECT_EQ(player->currentState(), State::Attacking);
    EXPECT_EQ(player->thisGrid(), At(4, 1)) << "the tap did not step up mid-dash";
    EXPECT_EQ(PlayerAttacks().pending, &skill);
}

TEST_F(PlayerTest, AFlushStopsTheDashAndTheStrikeNeverFires) {
    PlayerWarrior& p = SpawnPlayer<PlayerWarrior>();
    p.SetDirection(Direction::Right);
    bool struck = false;
    p.StartCasting();
    p.PerformSkillActionFromCasting(&skill, [&] { struck = true; });
    RunFrames(6);  // 0.094 s: into the second cell
    ASSERT_EQ(p.currentState(), State::Dash);
    controller->FlushInputsAndActions();
    // No frame runs between the flush and this check, so the flush itself has to set Idle.
    EXPECT_EQ(p.currentState(), State::Idle);

    RunUntil(Now() + 1.0);
    EXPECT_FALSE(struck);
    EXPECT_EQ(PlayerAttacks().performed, 0);
    EXPECT_EQ(PlayerAttacks().pending, nullptr);
    EXPECT_LT(p.thisGrid()->x(), 4) << "no further cell after the flush";
    EXPECT_EQ(p.currentState(), State::Idle);
    // The player is free again.
    EXPECT_TRUE(p.PerformMoveAction(At(p.thisGrid()->x(), 2)));
}

// ---- the archer: the channel

// The recording attack system accepts one request and then cools down until the test
// ends the cooldown by hand: each ended cooldown while casting is one more volley.
TEST_F(PlayerTest, TheArchersChannelFiresWhileCastingAndStopsWithTheCast) {
    enum class Stop { Cancel, ResetToIdle, Flush };
    struct Case {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {
        {"cancelled", Stop::Cancel},
        {"reset to idle", Stop::ResetToIdle},
        {"flushed", Stop::Flush},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerArcher& p = SpawnPlayer<PlayerArcher>();
        auto& attacks = PlayerAttacks();
        p.StartCasting();
        EXPECT_TRUE(p.channelRunning());
        EXPECT_EQ(attacks.generatedAt.size(), 1u) << "the first volley as the cast begins";
        EXPECT_EQ(attacks.pending, nullptr) << "fired by the channel, not left for a clip";
        RunFrames(5);
        EXPECT_EQ(attacks.generatedAt.size(), 1u) << "cooling down";
        // One cleared cooldown lets exactly one request through, since accepting it sets
        // coolingDown again: the count goes from 1 to 2 and stays there.
        attacks.coolingDown = false;
        RunFrames(1);
        EXPECT_EQ(attacks.generatedAt.size(), 2u);
        RunFrames(3);
        EXPECT_EQ(attacks.generatedAt.size(), 2u);

        switch (c.stop) {
            case Stop::Cancel:
                p.CancelCasting();
                break;
            case Stop::ResetToIdle:
                p.CancelCurrentActionAndIdle(false);
                break;
            case Stop::Flush:
                controller->FlushInputsAndActions();
                break;
        }
        EXPECT_FALSE(p.channelRunning());
        // The cooldown is cleared after the stop so that a channel still running would fire;
        // otherwise the count of 2 could hold merely because of the cooldown.
        attacks.coolingDown = false;
        RunFrames(10);
        EXPECT_EQ(attacks.generatedAt.size(), 2u);
        EXPECT_EQ(p.currentState(), State::Idle);
        runtime.Destroy(p.gameObject());
        RunFrames(1);
    }
}

TEST_F(PlayerTest, TheArchersReleaseEndsTheChannelAndFiresTheSkillOnceMore) {
    PlayerArcher& p = SpawnPlayer<PlayerArcher>();
    auto& attacks = PlayerAttacks();
    p.StartCasting();
    ASSERT_EQ(attacks.generatedAt.size(), 1u);
    // The first volley left the cooldown on, and without this line the release would be refused.
    attacks.coolingDown = false;
    p.PerformSkillActionFromCasting(&skill);
    EXPECT_FALSE(p.channelRunning());
    EXPECT_EQ(p.currentState(), State::Attacking);
    EXPECT_EQ(attacks.pending, &skill) << "the release is an attack action";
    RunUntilTrue([&] { return p.currentState() == State::Idle; });
    EXPECT_EQ(attacks.generatedAt.size(), 2u) << "the clip's attack frame";

    // A release while the cooldown still runs fires nothing more.
    attacks.coolingDown = false;
    // StartCasting fires the third volley and turns the cooldown on again, so the release that
    // follows is refused and the count stays at 3.
    p.StartCasting();
    ASSERT_EQ(attacks.generatedAt.size(), 3u);
    p.PerformSkillActionFromCasting(&skill);
    RunFrames(40);
    EXPECT_EQ(attacks.generatedAt.size(), 3u);
    EXPECT_EQ(p.currentState(), State::Idle);
}

}  // namespace
