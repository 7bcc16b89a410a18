/*
 * Loads animator controllers from JSON files and checks them against what the character code needs
 * from them. One test reads the shipped data and compares each controller's parameters, states,
 * events and clip lengths with the matching entry of the character database. The other writes
 * small files into a temporary folder to show how loading fails: a problem goes into the load
 * report, and what could be read is still returned. Both keep the log silent while they load.
 */
#include "combat/character/character_animators.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "combat/combat_content.h"
#include "combat/stats/character_database.h"
#include "core/data/prefab_library.h"
#include "engine/anim/animator_controller.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::AnimatorController;
using engine::AnimatorParameterKind;

// A negative index means there is no such parameter. The kind has to match too, so a "Move"
// declared as a Float does not pass for the Bool the code sets.
bool HasParameter(const AnimatorController& c, const std::string& name,
                  AnimatorParameterKind kind) {
    const int index = c.ParameterIndex(name);
    return index >= 0 && c.parameters[static_cast<size_t>(index)].kind == kind;
}

// Compares handler names only; at what time of the clip the event fires, or with what argument, is
// not looked at.
bool HasEvent(const engine::AnimatorState& state, const std::string& handler) {
    for (const engine::AnimationEventKey& event : state.events)
        if (event.handler == handler) return true;
    return false;
}

// Every shipped controller offers what the character code sets and what its clips must
// raise, and its clips are as long as the character data says they are.
TEST(CharacterAnimatorsTest, ShippedControllersCarryTheCharacterContract) {
    engine::LogCapture log(engine::LogCapture::Silent);
    DataLoadReport report;
    auto library = LoadCharacterAnimators(TESSERA_DATA_DIR, report);
    // Checked before the databases are loaded into the same report, so an error shown here comes
    // from an animator file. The message takes the first error only if there is one, since front()
    // on an empty list is undefined.
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors.front());
    PrefabLibrary prefabs;
    CombatDatabases content = LoadCombatDatabases(TESSERA_DATA_DIR, prefabs, report);
    ASSERT_TRUE(content.characters);

    struct Kind {
        const char* name;
        const CharacterData* data;
        bool player;
    };
    const CharacterDatabase& characters = *content.characters;
    // Controllers are found by these names, while the data comes from the player or enemy type, so
    // each row ties a file to its database entry.
    for (const Kind& kind : {Kind{"Warrior", characters.ForPlayer(PlayerType::Warrior), true},
                             Kind{"Mage", characters.ForPlayer(PlayerType::Mage), true},
                             Kind{"Archer", characters.ForPlayer(PlayerType::Archer), true},
                             Kind{"Slime", characters.ForEnemy(EnemyType::Slime), false},
                             Kind{"Bat", characters.ForEnemy(EnemyType::Bat), false}}) {
        SCOPED_TRACE(kind.name);
        auto controller = library->Find(kind.name);
        // A failed ASSERT leaves the whole test, not just this pass of the loop, so the kinds
        // after it go unchecked in that run.
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(kind.data, nullptr);
        const AnimatorController& c = *controller;
        for (const char* name : {"Direction", "MoveSpeed", "AttackSpeed", "SkillSpeed"})
            EXPECT_TRUE(HasParameter(c, name, AnimatorParameterKind::Float)) << name;
        for (const char* name : {"Move", "JumpUp", "Dash", "Attack"})
            EXPECT_TRUE(HasParameter(c, name, AnimatorParameterKind::Bool)) << name;
        EXPECT_TRUE(HasParameter(c, "Die", AnimatorParameterKind::Trigger));
        ASSERT_NE(c.FindState("Idle"), nullptr);

        const engine::AnimatorState* move = c.FindState("Move");
        const engine::AnimatorState* attack = c.FindState("Attack");
        ASSERT_NE(move, nullptr);
        ASSERT_NE(attack, nullptr);
        // Playback speed is worked out as the data's clip length divided by the action's time. A
        // controller clip of another length would therefore finish before or after its action.
        EXPECT_FLOAT_EQ(move->length, kind.data->MoveClipLength());
        EXPECT_FLOAT_EQ(attack->length, kind.data->AttackClipLength());
        // This event is what releases a pending attack; without it the clip would play and no hit
        // would be generated.
        EXPECT_TRUE(HasEvent(*attack, "OnAttackTiming"));
        // Players need the skill and charge parts on top, with a skill clip that raises the attack
        // event as well. Enemies need a Disappear state and the two colour events that drive the
        // outline during their attack.
        if (kind.player) {
            EXPECT_TRUE(HasParameter(c, "MoveType", AnimatorParameterKind::Float));
            EXPECT_TRUE(HasParameter(c, "Charge", AnimatorParameterKind::Bool));
            EXPECT_TRUE(HasParameter(c, "SkillAttack", AnimatorParameterKind::Bool));
            const engine::AnimatorState* skill = c.FindState("SkillAttack");
            ASSERT_NE(skill, nullptr);
            EXPECT_FLOAT_EQ(skill->length, kind.data->SkillClipLength());
            EXPECT_TRUE(HasEvent(*skill, "OnAttackTiming"));
        } else {
            EXPECT_NE(c.FindState("Disappear"), nullptr);
            EXPECT_TRUE(HasEvent(*attack, "OnChangeColorOverTime"));
            EXPECT_TRUE(HasEvent(*attack, "OnResetColor"));
        }
    }
}

TEST(CharacterAnimatorsTest, ABrokenFileIsReportedByNameAndTheOthersStillLoad) {
    engine::LogCapture log(engine::LogCapture::Silent);
    engine::testing::TempFolder root;
    ASSERT_TRUE(root.Made());
    std::filesystem::create_directories(root / kCharacterAnimatorsFolder);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it. The length of -1 is the one thing meant to be rejected.
    std::ofstream(root / kCharacterAnimatorsFolder / "Ghost.json")
        << R"({ "states": [ { "name": "Idle", "length": -1 } ] })";
    std::ofstream(root / kCharacterAnimatorsFolder / "Slime.json")
        << R"({ "states": [ { "name": "Idle", "length": 0.5, "loop": true } ] })";

    DataLoadReport report;
    auto library = LoadCharacterAnimators(root.Path(), report);
    // Exactly one error, and it has to name both the file and the field, so whoever edits the data
    // can find the spot.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Ghost.json"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("length"), std::string::npos) << report.errors[0];
    EXPECT_NE(library->Find("Slime"), nullptr);
    // A rejected file leaves no half-filled controller behind: looking it up gives null, as for an
    // unknown name.
    EXPECT_EQ(library->Find("Ghost"), nullptr);

    DataLoadReport missing;
    // Even without the folder the loader returns a usable, empty library, and the report carries
    // the reason.
    EXPECT_EQ(LoadCharacterAnimators(root / "nowhere", missing)->size(), 0u);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("no such folder"), std::string::npos);
}

}  // namespace
