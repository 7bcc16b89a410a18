/*
 * Turns input events into one pending intent and carries it out from the frame loop. Presses from
 * the input action and from the pad both end in PressStart and Release, which note times and write
 * the intent but start no player action themselves. Update then works in a fixed order: pause
 * check, start of a charge, charge progress, and last the intent. A tap goes through
 * ProcessTapAction, which lets the target cell's check choose the action; a held press goes
 * through the player's casting and skill calls. The charge haptics run beside this as a routine
 * that watches isCharging_.
 */
#include "combat/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "combat/attacks/attack_system.h"
#include "combat/movement/character_move.h"
#include "combat/player/player.h"
#include "core/flow/game_manager.h"
#include "core/haptics/haptic_manager.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"
#include "world/features/interactable.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

// Asked at each pulse, so a changed setting counts at once. Without a save or its meta data
// nothing vibrates.
bool VibrationOn() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save && save->Meta() && save->Meta()->isVibrationOn;
}

}  // namespace

// ---- set-up

void PlayerController::Awake() {
    player_ = engine::Ref<engine::Component>(GetComponent<Player>());
}

void PlayerController::OnEnable() {
    BindMoveAction();
}

void PlayerController::OnDisable() {
    // Both handlers capture this, so they have to leave the action before the component goes away.
    UnbindMoveAction();
    StopChargeHaptics();
}

Player* PlayerController::player() const {
    // The cast needs no check: Awake alone fills the ref, with a Player or with null.
    return static_cast<Player*>(player_.get());
}

void PlayerController::BindMoveAction() {
    // A set moveAction_ means already bound; binding again would add the handlers twice and lose
    // the first ids.
    if (moveAction_) return;
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    if (!input) return;
    moveAction_ = input->FindAction(kMoveActionPath);
    if (!moveAction_) return;
    startedHandler_ = moveAction_->started.Add(
        [this](const engine::InputActionContext& context) { OnMove(context); });
    canceledHandler_ = moveAction_->canceled.Add(
        [this](const engine::InputActionContext& context) { OnMove(context); });
    // The player's map is on while a player is in play.
    if (engine::InputActionMap* map = input->FindMap("GamePlay"); map && !map->enabled())
        map->Enable();
}

void PlayerController::UnbindMoveAction() {
    if (!moveAction_) return;
    // The maps may have been replaced since; only a still-present action is touched.
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    if (input && input->FindAction(kMoveActionPath) == moveAction_) {
        moveAction_->started.Remove(startedHandler_);
        moveAction_->canceled.Remove(canceledHandler_);
    }
    // Cleared even when the action was not found, so the next OnEnable binds to whatever the path
    // names then.
    moveAction_ = nullptr;
}

// ---- presses

bool PlayerController::Paused() {
    GameManager* game = GameManager::TryGetInstance();
    return game && game->InGamePlayPauseCheck();
}

Direction PlayerController::ConvertInputToDirection(engine::Vec2 input) {
    // The larger axis wins and a tie goes to the vertical one: (0.8, -0.3) gives Right, (0.7, 0.7)
    // gives Up. Since |x| <= |y| past this test, y == 0 below means that both are zero.
    if (std::fabs(input.x) > std::fabs(input.y))
        return input.x > 0 ? Direction::Right : Direction::Left;
    if (input.y == 0) return Direction::Common;
    return input.y > 0 ? Direction::Up : Direction::Down;
}

engine::Int2 PlayerController::GetDirectionOffset(Direction dir) {
    switch (dir) {
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

void PlayerController::OnMove(const engine::InputActionContext& context) {
    if (Paused()) {
        ClearPausedState(false, true);
        return;
    }
    if (context.started())
        PressStart(ConvertInputToDirection(context.ReadVector2()));
    else if (context.canceled())
        Release();
}

void PlayerController::VirtualMoveStart(Direction dir) {
    if (Paused()) {
        ClearPausedState(false, false);
        return;
    }
    PressStart(dir);
}

void PlayerController::VirtualMoveCancel(Direction) {
    if (Paused()) {
        ClearPausedState(true, false);
        return;
    }
    Release();
}

// The intent and the bar go in every case; the flags decide the rest. Resetting the press without
// stopping the haptics still ends them, because their loop runs only while isCharging_ is set.
void PlayerController::ClearPausedState(bool keepPress, bool stopHaptics) {
    bufferedIntent_.reset();
    if (!keepPress) ResetPress();
    if (stopHaptics) StopChargeHaptics();
    if (Player* p = player()) p->HideChargeBar(true);
}

// A press made while another is held takes over its direction and start time, so the hold is
// measured from the newer one.
void PlayerController::PressStart(Direction dir) {
    pressInProgress_ = true;
    movePressStartTime_ = Now();
    currentPressDirection_ = dir;
    TryVibratePress();
}

void PlayerController::Release() {
    if (pressInProgress_) {
        const float now = Now();
        Player* p = player();
        // Example: a press at 10.0 released at 10.15 is a tap. If the player is free, the charge
        // starts at about 10.2, so a release at 10.6 (0.4 s of charge) cancels and one at 10.75
        // (0.55 s) fires the skill. Charge time counts from the cast, not the press: a player busy
        // until 11.0 needs the button held until 11.5.
        if (now - movePressStartTime_ < HOLD_THRESHOLD) {
            bufferedIntent_ = BufferedIntent{ActionType::Tap, currentPressDirection_};
            if (p) p->HideChargeBar(true);
        } else if (isCharging_ && now - chargeStartTime_ >= MIN_SKILL_CASTING_TIME) {
            bufferedIntent_ = BufferedIntent{ActionType::HoldAndRelease, currentPressDirection_};
        } else {
            // Also reached when the player stayed busy for the whole hold and no charge began, so
            // CancelCasting must bear being called without a cast.
            if (p) p->CancelCasting();
            // A tap without direction does nothing but replaces whatever was still pending.
            bufferedIntent_ = BufferedIntent{ActionType::Tap, Direction::Common};
        }
    }
    ResetPress();
}

void PlayerController::ResetPress() {
    pressInProgress_ = false;
    movePressStartTime_ = 0;
    isCharging_ = false;
    chargeStartTime_ = 0;
}

// ---- per frame

void PlayerController::Update() {
    Player* p = player();
    if (Paused()) {
        bufferedIntent_.reset();
        if (p) p->HideChargeBar(true);
        return;
    }
    if (!p) return;
    const float now = Now();
    // Tested on every frame of the hold, so a press held while the player is busy starts its cast
    // on the first free frame.
    if (pressInProgress_ && !isCharging_ && now - movePressStartTime_ >= HOLD_THRESHOLD &&
        p->IsActionEnable())
        StartCharge(now);
    if (isCharging_) {
        // A charge begun at 10.2 shows 0.5 at 10.45. From 10.7 on it stays at 1, and
        // CompleteChargeBar is called on each further frame of the hold.
        const float progress =
            std::clamp((now - chargeStartTime_) / MIN_SKILL_CASTING_TIME, 0.f, 1.f);
        p->UpdateChargeBar(progress);
        if (progress >= 1) p->CompleteChargeBar();
    }
    CarryOutIntent();
}

void PlayerController::StartCharge(float now) {
    // Update has checked the player before calling this; the same holds for CarryOutIntent.
    Player& p = *player();
    isCharging_ = true;
    // A press without direction keeps the present facing.
    if (currentPressDirection_ != Direction::Common) p.SetDirection(currentPressDirection_);
    p.StartCasting();
    chargeStartTime_ = now;
    p.UpdateChargeBar(0);
    StopChargeHaptics();
    chargeHapticRoutine_ = StartRoutine(ChargeHapticsRoutine());
}

void PlayerController::CarryOutIntent() {
    if (!bufferedIntent_) return;
    Player& p = *player();
    // Casting is let through because the skill is fired out of that state. Otherwise a busy player
    // leaves the intent waiting for a later frame, unless a newer one replaces it.
    if (!p.IsActionEnable() && p.currentState() != CharacterState::Casting) {
        // Busy: only a tap that may cut off the tail of a normal attack goes now.
        if (bufferedIntent_->Type == ActionType::Tap && p.CanInterruptAttackWithMove()) {
            const Direction dir = bufferedIntent_->Dir;
            bufferedIntent_.reset();
            ProcessTapAction(dir);
        }
        return;
    }
    // Taken and cleared before acting, so an intent set while the action runs is not wiped
    // afterwards.
    const BufferedIntent intent = *bufferedIntent_;
    bufferedIntent_.reset();
    switch (intent.Type) {
        case ActionType::HoldAndRelease: {
            TryVibrateSkillRelease();
            StopChargeHaptics();
            // The callback keeps a Ref and casts again when it runs, so it does nothing if the ref
            // is empty by then.
            engine::Ref<engine::Component> attacks(
                dynamic_cast<engine::Component*>(p.attackSystem()));
            p.PerformSkillActionFromCasting(p.ChargeAttack(), [attacks] {
                if (auto* system = dynamic_cast<AttackSystem*>(attacks.get()))
                    system->onActiveSkillComplete.Invoke();
            });
            // The ready effect stays until the next tap, cast or reset hides it.
            p.HideChargeBar(false);
            break;
        }
        case ActionType::Tap:
            ProcessTapAction(intent.Dir);
            break;
        case ActionType::None:
            break;
    }
}

// A tap that returns early is spent, since CarryOutIntent has already cleared the intent. Without
// a cell on that side the player does not even turn.
void PlayerController::ProcessTapAction(Direction direction) {
    Player* p = player();
    if (!p || direction == Direction::Common) return;
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return;
    const engine::Int2 target = p->gridPosition() + GetDirectionOffset(direction);
    Grid* cell = cells->GetGridAt(target.x, target.y);
    if (!cell) return;
    const TileCheckInfo check = cell->CheckTileState(p->MoveType());

    // Only steps and hops may cut off a normal attack; attacking or interacting needs a player
    // that is free.
    bool interruptible = false;
    switch (check.Result) {
        case TileCheckResult::BlockedByCharacter:
        case TileCheckResult::BlockedByAttackBreakable:
        case TileCheckResult::BlockedByInteract:
            break;
        default:
            interruptible = p->CanInterruptAttackWithMove();
            break;
    }
    if (!p->IsActionEnable() && !interruptible) return;

    p->SetDirection(direction);
    p->HideChargeBar(true);
    switch (check.Result) {
        case TileCheckResult::Passable:
        case TileCheckResult::PassableWithSoftBreakable:
            p->PerformMoveAction(cell);
            break;
        case TileCheckResult::BlockedByCharacter:
        case TileCheckResult::BlockedByAttackBreakable:
            if (p->IsActionEnable()) p->PerformAttackAction(p->NormalAttack());
            break;
        case TileCheckResult::BlockedByInteract:
            if (check.Entity)
                if (auto* interactable = check.Entity->GetComponent<IInteractable>())
                    interactable->Interact(*p);
            break;
        case TileCheckResult::BlockedByImpassable:
        case TileCheckResult::BlockedByReserved:
        case TileCheckResult::BlockedByUnbreakable:
        case TileCheckResult::EmptyHole:
            // The step fails, so the own cell is the target: the player hops on the spot, facing
            // the obstacle.
            if (Grid* own = p->thisGrid()) p->PerformMoveAction(own);
            break;
    }
}

// ---- flush

void PlayerController::FlushInputsAndActions() {
    bufferedIntent_.reset();
    ResetPress();
    currentPressDirection_ = Direction::Common;
    StopChargeHaptics();
    Player* p = player();
    if (!p) return;
    // Has to come before the return to idle, which would end the Casting state this test looks for
    // and skip the cast's own clean-up.
    if (p->currentState() == CharacterState::Casting) p->CancelCasting();
    p->CancelCurrentActionAndIdle(false);
}

// ---- haptics

void PlayerController::TryVibratePress() {
    if (VibrationOn()) HapticManager::Play(Haptics::HapticType::HitLight);
}

void PlayerController::TryVibrateSkillRelease() {
    if (VibrationOn()) HapticManager::Play(Haptics::HapticType::SkillRelease);
}

void PlayerController::StopChargeHaptics() {
    if (chargeHapticRoutine_.IsRunning()) StopRoutine(chargeHapticRoutine_);
    chargeHapticRoutine_ = {};
}

engine::Routine PlayerController::ChargeHapticsRoutine() {
    float elapsed = 0;
    // Zero makes the first pulse come at once, on the frame the charge starts.
    float untilNextPulse = 0;
    while (isCharging_) {
        const float dt = static_cast<float>(engine::Time::deltaTime());
        elapsed += dt;
        untilNextPulse -= dt;
        if (untilNextPulse <= 0) {
            // Halfway through the charge, at 0.25 s, t is 0.5 and the interval 0.18 - 0.13 * 0.5 =
            // 0.115 s. Once full, it stays at 0.05 s until the release.
            const float t = std::min(elapsed / MIN_SKILL_CASTING_TIME, 1.f);
            const float interval =
                kHapticStartInterval + (kHapticEndInterval - kHapticStartInterval) * t;
            if (VibrationOn()) HapticManager::Play(Haptics::HapticType::Selection);
            untilNextPulse = interval;
        }
        co_await engine::NextFrame();
    }
    chargeHapticRoutine_ = {};
}
