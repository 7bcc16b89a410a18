#pragma once

#include "combat/attacks/attack_data.h"
#include "combat/player/player.h"
#include "combat/player/player_controller.h"
#include "engine/core/application.h"
#include "tests/combat/support/character_fixture.h"
#include "tests/support/temp_folder.h"

namespace player_testing {

using character_testing::FakeAttacks;

// A player on a small open map at (1, 1) with its controller, a 0.3 s step and a 0.5 s
// normal attack ("Swing") and skill ("Skill") through the recording attack system.
class PlayerTest : public character_testing::CharacterTest {
  protected:
    PlayerTest() { engine::Application::Configure(temp.Path()); }
    ~PlayerTest() override { engine::Application::Reset(); }

    // Rows top first, as CharacterTest::BuildMap draws them. `Kind` is the player class
    // (PlayerWarrior, PlayerArcher for the per-kind skills).
    template <class Kind = Player>
    Kind& SpawnPlayer(const std::vector<std::string>& rows = {".....", ".....", "....."}, int x = 1,
                      int y = 1) {
        BuildMap(rows);
        Kind& kind = Spawn<Kind>(x, y, character_testing::TestData(), Faction::Player);
        Player& p = kind;
        p.normalAttack = &swing;
        p.chargeAttack = &skill;
        controller = &p.gameObject().AddComponent<PlayerController>();
        player = &p;
        return kind;
    }

    // A press of the pad held for `seconds` of game time from now, then released.
    void Tap(Direction dir, double seconds = 0.05) {
        controller->VirtualMoveStart(dir);
        RunUntil(Now() + seconds);
        controller->VirtualMoveCancel(dir);
    }

    FakeAttacks& PlayerAttacks() { return Attacks(*player); }

    AttackData skill = [] {
        AttackData data;
        data.name = "Skill";
        data.animName = "Swing";
        return data;
    }();
    Player* player = nullptr;
    PlayerController* controller = nullptr;
};

}  // namespace player_testing
