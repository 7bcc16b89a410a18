#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/room_search.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/util/random.h"

namespace engine {
class NullPlatform;
}
class GameManager;
class Grid;
class GridEntity;
class Player;
class PlayerController;
class RoomController;

namespace tessera {

// Plays a headless run the way a person would: it looks at the screen's world (where player
// 0 stands, what is on the cells of its room, whether the room's fight is on, whether the
// skill is charged and ready) and answers only with presses of the first keyboard scheme's
// keys (W A S D), which reach the game through the same input actions a person's keys do;
// the result screen after a defeat it confirms with Enter.
//
// In a fight it walks a shortest way to the nearest living enemy, taps toward an enemy next
// to it (an attack), and holds the key for the charged skill whenever it is ready and an enemy
// is within two cells. Once the room is cleared, or in a room without a fight, it walks onto
// the room's landed dropped items (which picks them up), talks to what it meets once, goes
// to the side of each closed chest (and so taps it open with a key) and walks to the room's
// elevator and steps in once it is open, which takes
// it to the next floor (or stage); a room without one it wanders.
//
// Each decision is one press: a tap goes down for a few frames and comes up; a skill is held
// until the charge has filled. The bot decides again only when that press has played out
// and player 0 may act. Its choices come from its own random source, seeded from the run's
// seed, so a run stays repeatable without drawing from the game's random numbers.
// docs/autoplay.md has the rules in full.
class AutoplayBot {
  public:
    AutoplayBot(engine::Runtime& runtime, engine::NullPlatform& platform, uint32_t seed);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Presses made so far (taps and held skills), for the run's summary line.
    int taps() const { return taps_; }
    int skills() const { return skills_; }
    // Enter presses on the defeat's result screen (counted among the taps too).
    int confirms() const { return confirms_; }

    static constexpr double kHoldSeconds = 0.06;  // well below the controller's tap limit
    // A held skill is let go this long after the charge has filled, or at the latest after
    // kSkillGiveUpSeconds when the charge never started.
    static constexpr double kSkillMarginSeconds = 0.05;
    static constexpr double kSkillGiveUpSeconds = 1.5;
    // After a press comes up: the least wait before the next look, and the wait when there
    // was nothing to do.
    static constexpr double kSettleSeconds = 1.0 / 32;
    static constexpr double kThinkSeconds = 0.35;
    // This many enemies this close (in steps, ignoring walls) make the skill worth its charge:
    // any one, since the skill outhits taps and a fight won sooner costs less health.
    static constexpr int kCrowdDistance = 2;
    static constexpr int kCrowdSize = 1;

  private:
    enum class Intent { Attack, Skill, Interact, Walk };
    struct Decision {
        engine::Key key;
        Intent intent;
    };

    void OnFrame();
    // Confirms a cleared game's result screen and reincarnates from the karma shop.
    bool ConfirmGameClear(double now);
    void Press(const Decision& decision, double now);
    void ReleaseWhenDone(double now);
    // Player 0 is free to take a new press: no press or intent pending, not acting.
    bool PlayedOut(const Player& player) const;
    std::optional<Decision> Decide(Player& player, Grid& here);
    std::optional<Decision> Fight(Player& player, Grid& here, RoomController& room);
    std::optional<Decision> GoToElevator(Grid& here, RoomController& room);
    // A walk toward the nearest landed item of the room it can reach, to pick it up.
    std::optional<Decision> GoToItem(Grid& here, RoomController& room);
    std::optional<Decision> MeetNeighbours(Grid& here);
    // A walk to the side of the nearest closed chest of the room it has not tapped yet.
    std::optional<Decision> GoToChest(Grid& here, RoomController& room);
    std::optional<Decision> Wander(Grid& here);
    bool SkillReady(Player& player) const;
    // The living enemy standing on the cell (the main occupant of a character's cell that is
    // not player 0); null for anything else.
    const GridEntity* EnemyOn(const Grid* cell) const;
    int EnemiesWithin(const Grid& here, int distance) const;

    engine::Runtime& runtime_;
    engine::NullPlatform& platform_;
    engine::Xorshift128 random_;
    engine::Runtime::HookId hook_ = 0;
    engine::Ref<GameManager> game_;
    engine::Ref<PlayerController> controller_;
    // The cell entity of player 0 during a decision.
    const GridEntity* self_ = nullptr;
    RoomSearch search_;
    std::vector<const Grid*> itemCells_;
    std::vector<const Grid*> chestCells_;

    std::optional<engine::Key> held_;
    bool holdingSkill_ = false;
    double pressedAt_ = 0;
    double releaseAt_ = 0;
    double nextDecisionAt_ = 0;
    int taps_ = 0;
    int skills_ = 0;
    int confirms_ = 0;
    int walkDirection_ = 0;
    int walkStepsLeft_ = 0;
    // Cells whose feature it has already talked to, so it does not stand there forever.
    std::set<std::pair<int, int>> talkedTo_;
};

}  // namespace tessera
