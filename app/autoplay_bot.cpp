/*
 * Plays the game by pushing key events into the platform, one key at a time. After each frame's
 * routines it either waits to let go of the key it holds or, once its pause has passed, picks the
 * next one. Prompts, result screens and a paused game come first; then Decide chooses between
 * fighting, collecting, interacting, travelling and wandering. Press and ReleaseWhenDone work as a
 * pair around held_, which blocks new decisions while it is set. Key timing runs on the platform's
 * clock, while charge and readiness checks use the engine's game time.
 */
#include "app/autoplay_bot.h"

#include <array>
#include <cstdlib>

#include "app/current_room.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "combat/player/player.h"
#include "combat/player/player_controller.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/canvas_group.h"
#include "presentation/karma/karma_ui_controller.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/transitions/result_ui.h"
#include "presentation/transitions/transition_canvas_manager.h"
#include "world/exits/portal.h"
#include "world/features/chest.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"
#include "world/stage/stage_generator.h"

namespace tessera {

namespace {

// One step on the grid with the key that makes it. Y grows upwards, so {0, 1} belongs to W.
struct Heading {
    engine::Int2 offset;
    engine::Key key;
};

// Up, right, down, left: the first keyboard scheme's keys, in the search's neighbour order.
constexpr std::array<Heading, 4> kHeadings{{{{0, 1}, engine::Key::W},
                                            {{1, 0}, engine::Key::D},
                                            {{0, -1}, engine::Key::S},
                                            {{-1, 0}, engine::Key::A}}};

// The heading that closes most of the way from `from` to `to`, columns first on a tie.
const Heading& HeadingToward(engine::Int2 from, engine::Int2 to) {
    // From (2, 2) to (5, 1), dx is 3 and dy is -1, so the answer is entry 1, right. Two equal
    // cells would give down, so callers pass cells that differ.
    const int dx = to.x - from.x, dy = to.y - from.y;
    if (std::abs(dx) >= std::abs(dy) && dx != 0) return kHeadings[dx > 0 ? 1 : 3];
    return kHeadings[dy > 0 ? 0 : 2];
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::NullPlatform& platform, uint32_t seed)
    : runtime_(runtime), platform_(platform), random_(seed ^ 0xB07B07u) {
    // The callback captures this, so the destructor has to remove the hook before the bot's memory
    // goes.
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

AutoplayBot::~AutoplayBot() {
    runtime_.RemoveFrameHook(hook_);
}

void AutoplayBot::OnFrame() {
    double now = platform_.ClockTime();
    // While a key is down nothing below runs, so a second press cannot overwrite held_ before its
    // release is sent.
    if (held_) {
        ReleaseWhenDone(now);
        return;
    }
    if (now < nextDecisionAt_) return;
    // Looked up until it is found and then kept. Without a manager there is nothing to play, so
    // the bot waits one think period before it asks again.
    if (!game_) {
        game_ = GameManager::TryGetInstance();
        if (!game_) {
            nextDecisionAt_ = now + kThinkSeconds;
            return;
        }
    }
    // A saved run offers to continue it: Enter takes the focused answer, continue.
    if (PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
        popups && popups->continuePromptOpen()) {
        Press(Decision{engine::Key::Enter, Intent::Interact}, now);
        ++confirms_;
        return;
    }
    // The camp fire's character select and the keeper's shop open when it talks to them; it
    // keeps its character and buys nothing, so it closes them as a person would, with Escape.
    if (PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
        popups && popups->talkPopupOpen()) {
        // This tap is left out of confirms_, which counts the Enter answers only.
        Press(Decision{engine::Key::Escape, Intent::Interact}, now);
        return;
    }
    if (game_->awaitingDefeatConfirm()) {
        // The result screen after a defeat: confirmed with Enter, as a person would.
        Press(Decision{engine::Key::Enter, Intent::Interact}, now);
        ++confirms_;
        return;
    }
    if (ConfirmGameClear(now)) return;
    // Comes after the screens above, so a game that counts as paused while one of them is open
    // still gets its key. This return and the ones below leave nextDecisionAt_ alone, so the bot
    // looks again on the next frame.
    if (game_->InGamePlayPauseCheck()) return;
    Player* player = game_->GetCharacterByIndex(0);
    if (!player || player->isDie()) return;
    if (!PlayedOut(*player)) return;
    Grid* here = player->thisGrid();
    if (!here) return;
    // Refreshed before every decision: EnemyOn and Wander compare against it so that the bot does
    // not take its own entity for a target.
    self_ = here->gridEntity();
    if (auto decision = Decide(*player, *here))
        Press(*decision, now);
    else
        nextDecisionAt_ = now + kThinkSeconds;
}

// Returns true when it pressed a key, and OnFrame must then stop, since another Press in the same
// frame would replace the held key without releasing it.
bool AutoplayBot::ConfirmGameClear(double now) {
    // The result screen of a cleared game (no confirm handler), once it has faded in.
    if (auto* transitions = TransitionCanvasManager::TryGetInstance();
        transitions && transitions->resultUI && !transitions->resultUI->hasConfirmHandler() &&
        transitions->resultPopupCG &&
        transitions->resultPopupCG->gameObject().activeInHierarchy() &&
        transitions->resultPopupCG->alpha() >= 1) {
        Press(Decision{engine::Key::Enter, Intent::Interact}, now);
        ++confirms_;
        return true;
    }
    // The karma shop after it: focus the reincarnate button and press it with Enter.
    PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
    KarmaUIController* shop = popups ? popups->GetKarmaUIController() : nullptr;
    UIManager* stack = UIManager::TryGetInstance();
    // Enter goes out only when the shop's popup is open, is the current one on the stack and is
    // not in transition. Otherwise the answer is false and OnFrame carries on.
    if (!shop || !shop->popup || !shop->popup->IsOpen() || !stack || stack->IsTransitioning() ||
        stack->CurrentOpenPopup() != shop->popup.get() || !shop->reincarnateButton)
        return false;
    shop->popup->SetFocus(shop->reincarnateButton.get());
    Press(Decision{engine::Key::Enter, Intent::Interact}, now);
    ++confirms_;
    return true;
}

void AutoplayBot::Press(const Decision& decision, double now) {
    // Only the key-down is sent here; ReleaseWhenDone sends the key-up on a later frame. Call this
    // only while held_ is empty.
    platform_.PushEvent(engine::PlatformEvent::MakeKey(decision.key, true));
    held_ = decision.key;
    pressedAt_ = now;
    holdingSkill_ = decision.intent == Intent::Skill;
    // For a skill this time is just an upper limit, in case the charge never fills;
    // ReleaseWhenDone normally lets go earlier. Other keys are held for exactly this span, rounded
    // up to the next frame.
    releaseAt_ = now + (holdingSkill_ ? kSkillGiveUpSeconds : kHoldSeconds);
    // Counts every press, menu keys and skills included, so skills_ is a part of taps_ and not an
    // addition to it.
    ++taps_;
    if (holdingSkill_) ++skills_;
}

void AutoplayBot::ReleaseWhenDone(double now) {
    bool release = now >= releaseAt_;
    if (holdingSkill_ && !release) {
        // Let go once the charge has filled: the controller fires the skill on release.
        const PlayerController* controller = controller_.get();
        // The charge start is in game time, so it is compared with Time::time() and not with now.
        // The margin keeps the release from landing right on the minimum casting time. Without a
        // controller, or before charging begins, only the limit in releaseAt_ ends the hold.
        release = controller && controller->isCharging() &&
                  engine::Time::time() - double(controller->chargeStartTime()) >=
                      double(PlayerController::MIN_SKILL_CASTING_TIME) + kSkillMarginSeconds;
    }
    if (!release) return;
    // The key-up must name the key that went down, so it is sent before held_ is cleared.
    platform_.PushEvent(engine::PlatformEvent::MakeKey(*held_, false));
    held_.reset();
    holdingSkill_ = false;
    // The settle pause counts from the release, not from the press, so a long skill hold does not
    // use it up.
    nextDecisionAt_ = now + kSettleSeconds;
}

// Holds back the next decision until the controller has used up the last key, so that the bot
// judges the board as that key left it. With no controller known yet, only the player's own state
// counts.
bool AutoplayBot::PlayedOut(const Player& player) const {
    const PlayerController* controller = controller_.get();
    if (controller && (controller->pressInProgress() || controller->bufferedIntent())) return false;
    return player.IsActionEnable();
}

// Takes the first choice that yields a key, so the order of the calls is the order of priority.
// Without a room only the neighbours and wandering are left. An empty result means standing still
// for one think period.
std::optional<AutoplayBot::Decision> AutoplayBot::Decide(Player& player, Grid& here) {
    // Fetched again when the player is another one than the controller serves, so charge and
    // buffer checks do not read a former player's state.
    if (!controller_ || controller_->player() != &player)
        controller_ = player.gameObject().GetComponent<PlayerController>();
    RoomController* room = CurrentRoomController(*game_);
    if (room && !room->IsCleared()) {
        if (auto decision = Fight(player, here, *room)) return decision;
        // No enemy within reach (all behind something): look around as in a quiet room.
    }
    if (room)
        if (auto decision = GoToItem(here, *room)) return decision;
    // Also finishes what GoToChest starts: that one only walks up to a chest, and this call makes
    // the tap on a later decision.
    if (auto decision = MeetNeighbours(here)) return decision;
    if (room)
        if (auto decision = GoToChest(here, *room)) return decision;
    if (room && !room->elevators().empty()) {
        if (auto decision = GoToElevator(here, *room)) return decision;
        // GoToElevator gives nothing both when the bot has arrived and when there is no way. This
        // loop tells the two apart: on an elevator it waits, otherwise it falls through to
        // wandering.
        for (const ElevatorPortal* elevator : room->elevators())
            if (elevator->thisGrid() == &here) return std::nullopt;  // arrived: wait there
    }
    return Wander(here);
}

// Prefers the skill against a crowd, then a plain attack on a neighbour, then a step towards the
// nearest reachable enemy. An empty result lets Decide go on as in a quiet room.
std::optional<AutoplayBot::Decision> AutoplayBot::Fight(Player& player, Grid& here,
                                                        RoomController& room) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells || !room.roomData) return std::nullopt;

    const Heading* adjacent = nullptr;
    for (const Heading& heading : kHeadings)
        if (EnemyOn(cells->GetGridAt(here.pos() + heading.offset))) {
            adjacent = &heading;
            break;
        }
    if (EnemiesWithin(here, kCrowdDistance) >= kCrowdSize && SkillReady(player)) {
        // Face the nearest one: the skill starts along the facing.
        const Heading* toward = adjacent;
        // Starts at distance 2 because the neighbours were checked above, and widens ring by ring
        // so that the first hit is a nearest one.
        for (int d = 2; !toward && d <= kCrowdDistance; ++d)
            for (int dx = -d; dx <= d && !toward; ++dx)
                for (int sign : {-1, 1}) {
                    // The two cells of the ring in this column: for d = 2 and dx = -1 they are
                    // (-1, -1) and (-1, 1) from the player. At dx = -2 or 2 both signs give the
                    // same cell.
                    const engine::Int2 at =
                        here.pos() + engine::Int2{dx, sign * (d - std::abs(dx))};
                    if (EnemyOn(cells->GetGridAt(at))) {
                        // The address stays valid after the loop because the function returns an
                        // element of kHeadings. An enemy at (-1, 1) is a tie, so it gives left.
                        toward = &HeadingToward(here.pos(), at);
                        break;
                    }
                }
        if (toward) return Decision{toward->key, Intent::Skill};
    }
    if (adjacent) return Decision{adjacent->key, Intent::Attack};

    const int step = search_.FirstStepToward(
        *cells, room.roomData->gridPosition, {StageGenerator::ROOM_SIZE, StageGenerator::ROOM_SIZE},
        here, [this, cells](const Grid& cell) {
            // The goal is a cell beside an enemy, not the enemy's own cell, because attacks are
            // made from next to it.
            for (const Heading& heading : kHeadings)
                if (EnemyOn(cells->GetGridAt(cell.pos() + heading.offset))) return true;
            return false;
        });
    // Must be tested before the cast below: any other result is an index into kHeadings, which is
    // why that table keeps the search's order.
    if (step == RoomSearch::kNoWay) return std::nullopt;
    return Decision{kHeadings[size_t(step)].key, Intent::Walk};
}

std::optional<AutoplayBot::Decision> AutoplayBot::GoToElevator(Grid& here, RoomController& room) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells || !room.roomData) return std::nullopt;
    const std::vector<ElevatorPortal*>& elevators = room.elevators();
    for (const ElevatorPortal* elevator : elevators)
        if (elevator->thisGrid() == &here) return std::nullopt;
    const int step = search_.FirstStepToward(*cells, room.roomData->gridPosition,
                                             {StageGenerator::ROOM_SIZE, StageGenerator::ROOM_SIZE},
                                             here, [&elevators](const Grid& cell) {
                                                 for (const ElevatorPortal* elevator : elevators)
                                                     if (elevator->thisGrid() == &cell) return true;
                                                 return false;
                                             });
    if (step == RoomSearch::kNoWay) return std::nullopt;
    return Decision{kHeadings[size_t(step)].key, Intent::Walk};
}

std::optional<AutoplayBot::Decision> AutoplayBot::GoToItem(Grid& here, RoomController& room) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells || !room.roomData) return std::nullopt;
    // The cells of the room's landed items, gathered once for this decision.
    itemCells_.clear();
    for (GridCover* cover : room.gridCovers()) {
        const auto* item = dynamic_cast<const ItemEntity*>(cover);
        // An item on the bot's own cell is left out, as no step leads towards it. Items that are
        // not collectable yet are looked at again on the next decision.
        if (item && item->isCollectable() && item->thisGrid() && item->thisGrid() != &here)
            itemCells_.push_back(item->thisGrid());
    }
    if (itemCells_.empty()) return std::nullopt;
    const int step = search_.FirstStepToward(*cells, room.roomData->gridPosition,
                                             {StageGenerator::ROOM_SIZE, StageGenerator::ROOM_SIZE},
                                             here, [this](const Grid& cell) {
                                                 for (const Grid* itemCell : itemCells_)
                                                     if (itemCell == &cell) return true;
                                                 return false;
                                             });
    if (step == RoomSearch::kNoWay) return std::nullopt;
    return Decision{kHeadings[size_t(step)].key, Intent::Walk};
}

std::optional<AutoplayBot::Decision> AutoplayBot::GoToChest(Grid& here, RoomController& room) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells || !room.roomData) return std::nullopt;
    // The room's closed chests it has not tried yet; standing next to one, it taps it.
    chestCells_.clear();
    for (GridFeature* feature : room.gridFeatures()) {
        const auto* chest = dynamic_cast<const Chest*>(feature);
        const Grid* cell = chest ? chest->thisGrid() : nullptr;
        // Chests are remembered by cell in talkedTo_, the set MeetNeighbours fills when it taps.
        // One that stayed closed after its tap is therefore not walked to again.
        if (cell && chest->controller() && !chest->controller()->IsOpened() &&
            !talkedTo_.contains({cell->x(), cell->y()}))
            chestCells_.push_back(cell);
    }
    if (chestCells_.empty()) return std::nullopt;
    const int step = search_.FirstStepToward(
        *cells, room.roomData->gridPosition, {StageGenerator::ROOM_SIZE, StageGenerator::ROOM_SIZE},
        here, [this](const Grid& cell) {
            for (const Grid* chest : chestCells_)
                if (std::abs(chest->x() - cell.x()) + std::abs(chest->y() - cell.y()) == 1)
                    return true;
            return false;
        });
    if (step == RoomSearch::kNoWay) return std::nullopt;
    return Decision{kHeadings[size_t(step)].key, Intent::Walk};
}

std::optional<AutoplayBot::Decision> AutoplayBot::MeetNeighbours(Grid& here) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return std::nullopt;
    for (const Heading& heading : kHeadings) {
        Grid* next = cells->GetGridAt(here.pos() + heading.offset);
        if (!next) continue;
        TileCheckInfo info = next->CheckTileState(MovementType::Ground);
        // The insert succeeds only the first time, so each cell gets one tap and the bot cannot
        // stay in an endless talk. It has to come second in the test, or cells with nothing to
        // interact with would be marked too.
        if (info.Result == TileCheckResult::BlockedByInteract &&
            talkedTo_.insert({next->x(), next->y()}).second)
            return Decision{heading.key, Intent::Interact};
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Decision> AutoplayBot::Wander(Grid& here) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return std::nullopt;
    // Something to break next to the player comes first.
    for (const Heading& heading : kHeadings) {
        Grid* next = cells->GetGridAt(here.pos() + heading.offset);
        if (!next) continue;
        TileCheckInfo info = next->CheckTileState(MovementType::Ground);
        if (info.Entity == self_) continue;
        switch (info.Result) {
            case TileCheckResult::BlockedByCharacter:
            case TileCheckResult::BlockedByAttackBreakable:
            // Soft breakables could be walked through, but the bot strikes them like the solid
            // ones.
            case TileCheckResult::PassableWithSoftBreakable:
                return Decision{heading.key, Intent::Attack};
            default:
                break;
        }
    }
    // Otherwise keep a heading for a few steps, turn when the way is shut.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A kept heading carries on from the previous decision; a new one is drawn when its steps
        // are used up or the way was shut. Draws of 13 and 13 give heading 1, right, for 1 + 3 = 4
        // steps.
        if (walkStepsLeft_ <= 0) {
            walkDirection_ = int(random_.NextUInt32() % kHeadings.size());
            walkStepsLeft_ = 1 + int(random_.NextUInt32() % 5);
        }
        const Heading& heading = kHeadings[size_t(walkDirection_)];
        Grid* next = cells->GetGridAt(here.pos() + heading.offset);
        // Only a plainly passable cell counts as open, so a null cell or any kind of obstacle ends
        // the heading.
        if (next &&
            next->CheckTileState(MovementType::Ground).Result == TileCheckResult::Passable) {
            --walkStepsLeft_;
            return Decision{heading.key, Intent::Walk};
        }
        // Forces a new draw on the next attempt. Draws may repeat a shut heading: with one open
        // side of four, eight draws miss it about one time in ten, and the bot then tries again
        // after its think period.
        walkStepsLeft_ = 0;
    }
    return std::nullopt;
}

bool AutoplayBot::SkillReady(Player& player) const {
    const AttackData* skill = player.ChargeAttack();
    auto* attacks = player.gameObject().GetComponent<AttackSystem>();
    // A player without a charge attack or an attack system is never ready, so Fight falls back to
    // plain attacks.
    if (!skill || !attacks) return false;
    auto instance = attacks->GetAttackInstance(*skill);
    return instance && instance->IsReady(engine::Time::time());
}

// Every character other than the bot's own entity counts as an enemy. A null cell gives null, so
// callers can pass the result of GetGridAt straight in.
const GridEntity* AutoplayBot::EnemyOn(const Grid* cell) const {
    const GridEntity* entity = cell ? cell->gridEntity() : nullptr;
    return entity && entity != self_ && entity->IsCharacter() ? entity : nullptr;
}

int AutoplayBot::EnemiesWithin(const Grid& here, int distance) const {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return 0;
    // Distinct ones: a large enemy covers several cells.
    std::array<const GridEntity*, 16> seen{};
    int count = 0;
    for (int dx = -distance; dx <= distance; ++dx)
        for (int dy = -distance + std::abs(dx); dy <= distance - std::abs(dx); ++dy) {
            const GridEntity* enemy = EnemyOn(cells->GetGridAt(here.pos() + engine::Int2{dx, dy}));
            if (!enemy) continue;
            bool known = false;
            for (int i = 0; i < count; ++i)
                known = known || seen[size_t(i)] == enemy;
            // count is also the next free slot, so the result stops at 16 however many more there
            // are. That is enough as long as the crowd size it is compared with is not above 16.
            if (!known && count < int(seen.size())) seen[size_t(count++)] = enemy;
        }
    return count;
}

}  // namespace tessera
