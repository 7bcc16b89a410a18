#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "world/grid/grid_types.h"

class Player;
namespace engine {
class InputAction;
struct InputActionContext;
}  // namespace engine

// Turns presses of one direction at a time into the player's actions. A press released
// before HOLD_THRESHOLD is a tap toward the neighbouring cell (step, attack, interact or hop,
// by the cell's check); a press held that long starts casting as soon as the player is free,
// and a release after MIN_SKILL_CASTING_TIME of charge fires the skill (a shorter charge is
// cancelled). Each decision becomes the one buffered intent, carried out on the first frame
// on which the player may act. Times are scaled game seconds.
//
// Presses come from the "GamePlay/Move" action of the input system (keyboard, gamepad) and
// from the on-screen pad (VirtualMoveStart / VirtualMoveCancel). While gameplay is paused
// everything pending is thrown away.
class PlayerController : public engine::Component {
  public:
    static constexpr float HOLD_THRESHOLD = 0.2f;
    static constexpr float MIN_SKILL_CASTING_TIME = 0.5f;
    static constexpr std::string_view kMoveActionPath = "GamePlay/Move";

    // Charge haptics: pulses from 0.18 s apart down to 0.05 s as the charge fills.
    static constexpr float kHapticStartInterval = 0.18f;
    static constexpr float kHapticEndInterval = 0.05f;

    enum class ActionType : int { None = 0, Tap = 1, HoldAndRelease = 2 };
    struct BufferedIntent {
        ActionType Type = ActionType::None;
        Direction Dir = Direction::Common;
        bool operator==(const BufferedIntent&) const = default;
    };

    // ---- entry points
    // The move action's callback: only its started and cancelled phases count.
    void OnMove(const engine::InputActionContext& context);
    void VirtualMoveStart(Direction dir);
    // Any release ends the current press, whichever button it names.
    void VirtualMoveCancel(Direction dir);
    void OnGameplayPausedExternally() { FlushInputsAndActions(); }
    // Forgets the intent and the press and returns the player to idle.
    void FlushInputsAndActions();

    static Direction ConvertInputToDirection(engine::Vec2 input);
    static engine::Int2 GetDirectionOffset(Direction dir);
    void ProcessTapAction(Direction direction);
    void TryVibratePress();
    void TryVibrateSkillRelease();

    // ---- state, for the pad and for tests
    const std::optional<BufferedIntent>& bufferedIntent() const { return bufferedIntent_; }
    bool pressInProgress() const { return pressInProgress_; }
    float movePressStartTime() const { return movePressStartTime_; }
    Direction currentPressDirection() const { return currentPressDirection_; }
    bool isCharging() const { return isCharging_; }
    float chargeStartTime() const { return chargeStartTime_; }
    Player* player() const;
    bool chargeHapticsRunning() const { return chargeHapticRoutine_.IsRunning(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static bool Paused();
    void PressStart(Direction dir);
    void Release();
    void ResetPress();
    void ClearPausedState(bool keepPress, bool stopHaptics);
    void StartCharge(float now);
    void StopChargeHaptics();
    void CarryOutIntent();
    engine::Routine ChargeHapticsRoutine();
    void BindMoveAction();
    void UnbindMoveAction();

    std::optional<BufferedIntent> bufferedIntent_;
    // Its own flag: a press at game time 0 is a press too.
    bool pressInProgress_ = false;
    float movePressStartTime_ = 0;
    Direction currentPressDirection_ = Direction::Common;
    bool isCharging_ = false;
    float chargeStartTime_ = 0;
    engine::Ref<engine::Component> player_;
    engine::RoutineHandle chargeHapticRoutine_;

    engine::InputAction* moveAction_ = nullptr;
    engine::HandlerId startedHandler_{};
    engine::HandlerId canceledHandler_{};
};
