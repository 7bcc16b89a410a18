#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "combat/attacks/attack_owner.h"
#include "combat/character/character_state.h"
#include "combat/stats/character_base_stats.h"
#include "combat/stats/character_data.h"
#include "combat/stats/stat_type.h"
#include "core/services/neighbours.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "world/damage/damage_info.h"
#include "world/grid/grid_entity.h"

class AttackData;
class AttributeSystem;
class CharacterMove;
class ConditionHandler;
class HealthSystem;
class IDamageable;
class ICharacterAttacks;
class ICharacterSoundPlayer;
namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

// Every fighting figure on the cells: the hub of its stats, conditions, health, attacks and
// cell mover, and the owner of its timed action machine. Every move, dash, jump and attack is
// an action with a state and a length in seconds; a new one starts only while the character
// is idle and not stunned (IsActionEnable is the single gate). A moving character keeps its
// cells in one order: the target cell is claimed at the start, the old cell is left halfway,
// the new cell is entered at the end.
//
// The object carries the components on its root and a "Sprite" child with the animator and
// the sprite renderer (and an AnimationFlagReceiver relaying the clips' events), plus a
// "Shadow" child. The player and enemy classes extend it through the virtual operations.
//
// Split by concern: character.cpp (set-up, placement, death), character_actions.cpp (the
// action machine), character_cells.cpp (cell bookkeeping), character_presentation.cpp
// (colours, numbers, animation speeds, sounds).
class Character : public GridEntity, public ICharacterBaseStats, public IAttackOwner {
  public:
    using Callback = std::function<void()>;

    // The hit blink after a hit, in seconds.
    static constexpr float INVULNERABLE_DURATION_ON_HIT = 0.6f;
    static constexpr float HIT_BLINK_INTERVAL = 0.1f;
    // The shortest action, and the shortest tween of the mover: one frame at 60 frames per
    // second. Stats at or below zero (a speed bought down by modifiers, a kind whose data
    // leaves a speed unset) or not numbers are read as this, so an action still waits a
    // frame, its tweens still have a length and nothing divides by zero.
    static constexpr float kMinActionDuration = 1.0f / 60.0f;
    static float FloorActionDuration(float seconds);

    // ---- per-template data
    // Draw layer within a row; enemies use SortingOrder::Enemy.
    SortingOrder sortOrder = SortingOrder::UnderFeature;
    // Offsets of damage and heal numbers, and of shield numbers; y travels as the number's
    // extra height.
    engine::Vec3 damageNumberOffset{0, 0, 0};
    engine::Vec3 shieldNumberOffset{0, -0.25f, 0};
    // Played when the animator is reset; nothing when empty or missing.
    std::string idleStateName = "Idle";

    // Clip lengths, copied from the data at Initialize.
    float moveClipLength = 0.4f;
    float attackClipLength = 0.5f;
    float skillClipLength = 0.4f;

    // Reset to the rounded Energy stat; the player keeps it in its save record.
    int currentEnergy = 0;
    // Raised at the end of a successful Initialize.
    engine::Delegate<void()> OnInitialized;

    const CharacterData& data() const { return data_; }
    // The base stats and clip lengths of the character's kind; read at the next Initialize.
    void SetData(const CharacterData& characterData) { data_ = characterData; }

    // ---- parts found at set-up (null when missing)
    CharacterMove* moveSystem() const { return characterMove_.get(); }
    AttributeSystem* attributeSystem() const { return attributeSystem_.get(); }
    HealthSystem* healthSystem() const { return healthSystem_.get(); }
    ICharacterAttacks* attackSystem() const;
    ConditionHandler* conditionHandler() const { return conditionHandler_.get(); }
    engine::Transform* childTransform() const;
    engine::Transform* shadowTransform() const;
    engine::Animator* animator() const { return animator_.get(); }
    engine::SpriteRenderer* spriteRenderer() const { return renderer_.get(); }
    engine::BoxCollider2D* collider() const { return collider_.get(); }
    ICharacterSoundPlayer* soundPlayer() const;

    bool isDie() const { return isDie_; }
    // What the attack system asks of its owner; the player answers IsPlayer and
    // PlayerNormalAttack itself.
    bool IsAttackOwnerDead() const override { return isDie_; }
    int currentHp() const;
    int currentShield() const;

    // ---- stats (0 without a stat system)
    float MaxHp() const { return Stat(StatType::Hp); }
    float MaxEnergy() const { return Stat(StatType::Energy); }
    float DefenceRate() const { return Stat(StatType::DefenceRate); }
    float AttackDamage() const { return Stat(StatType::Attack); }
    float MoveSpeed() const { return Stat(StatType::MoveSpeed); }
    float AttackSpeed() const { return Stat(StatType::AttackSpeed); }
    float CriticalRate() const { return Stat(StatType::CriticalRate); }
    float CriticalDamage() const { return Stat(StatType::CriticalDamage); }
    // AttackDamage truncated toward zero.
    int IntAttackDamage() const;

    // ---- base values, from the data (ICharacterBaseStats)
    float BaseMaxHp() const override;
    float BaseEnergy() const override;
    float BaseDefenceRate() const override;
    float BaseAttackDamage() const override;
    float BaseMoveSpeed() const override;
    float BaseCriticalRate() const override;
    float BaseCriticalDamage() const override;
    float BaseAttackSpeed() const override;
    virtual float StartShield() const;

    // ---- what the cells ask
    bool IsCharacter() const override { return true; }
    // The mover's movement type; Ground without a mover.
    MovementType MoveType() const override;
    engine::Int2 FootprintSize() const override { return data_.GridSize(); }

    // Facing. Setting it mirrors the "Sprite" child (sprites face left: negative x scale
    // when facing Right) and sets the animator float "Direction" to the direction's number.
    void SetDirection(Direction facing) override;
    // Turns toward another character, columns first; nothing for null or the same cell.
    void LookAtCharacter(const Character* character);

    // Places the character on `newGrid` and resets it for play. False, with nothing
    // changed, when the cell is missing or occupied. Cells the character still held are
    // left, so a character placed again (a pooled one, or the player on a new floor) holds
    // only its new cell.
    bool Initialize(Grid* newGrid) override;
    // Back to a clean idle state: every routine and the mover's motion stopped, colours,
    // animator and health handlers reset.
    void ResetRuntimeState();
    // With hardReset, rebinds the animator and settles it; then plays idleStateName from its
    // start when the controller has it.
    void ResetAnimatorToIdle(bool hardReset);

    // ---- cell bookkeeping (an enemy replaces the first three for its footprint)
    // PrevGrid becomes the current cell, then the target is claimed: the character is its
    // main occupant from this call on. False, leaving the current cell, when the claim is
    // refused (an occupied cell, or the cell the character already stands on).
    virtual bool StartMoveToGrid(Grid* newGrid);
    // Leaves PrevGrid (its tile and covers are told, its occupant cleared) unless it is the
    // current cell.
    virtual void ReleasePreviousGrid();
    // Releases the character's reservation on `newGrid`, then tells the current cell's tile
    // and covers that the character entered.
    virtual void CompleteMoveToGrid(Grid* newGrid);
    // The three at once, after finishing a step still under way.
    void TeleportToGrid(Grid* newGrid);
    // Tells the tile and covers of every cell the character holds that it left; a push
    // does this before it re-seats the character.
    virtual void NotifyLeavingCells();

    // ---- the action machine
    CharacterState currentState() const { return currentState_; }
    void SetCurrentState(CharacterState state) { currentState_ = state; }
    float currentActionDuration() const { return currentActionDuration_; }
    void SetCurrentActionDuration(float seconds) { currentActionDuration_ = seconds; }
    float timeInCurrentAction() const { return timeInCurrentAction_; }

    // Idle and not stunned.
    virtual bool IsActionEnable() const;
    // Starts a timed action: the state, onStart at once, then after `duration` seconds of
    // game time (floored, see kMinActionDuration) the state back to Idle and onComplete.
    // False, running nothing, while IsActionEnable is false.
    bool BeginAction(CharacterState state, float duration, Callback onStart, Callback onComplete);
    // Stops the running action without its completion (the player's cancel).
    void StopActiveAction();

    // Each returns true when the action began; its completion then comes.
    // One step onto `targetGrid`, lasting the MoveSpeed stat. Refused under Root (with a
    // log line), while busy or stunned.
    virtual bool PerformMoveAction(Grid* targetGrid, Callback onStart = {},
                                   Callback onComplete = {});
    // Up to maxStep cells in `direction`, one Dash action of MoveSpeed x 0.25 per cell,
    // stopping before a cell with an occupant or one that cannot be walked. Both callbacks
    // run however far it gets. Refused under Root, while busy or stunned.
    virtual bool PerformDashAction(Direction direction, int maxStep, Callback onStart = {},
                                   Callback onComplete = {});
    // An attack lasting the AttackSpeed stat (or its clip's length); the hit comes from the
    // clip's attack frame (OnAttackTiming). Refused for no attack, without an attack system,
    // when the attack system refuses the request (cooldown), while busy or stunned.
    virtual bool PerformAttackAction(const AttackData* attackData, Callback onAttackStart = {},
                                     Callback onAttackComplete = {});
    // A jump onto `targetGrid` lasting MoveSpeed x speedRateByMoveSpeed.
    virtual bool PerformJumpAction(Grid* targetGrid, float speedRateByMoveSpeed, float jumpForce,
                                   Callback onJumpStart = {}, Callback onJumpComplete = {});
    // The clip's attack frame: generates the pending action attack once; nothing when none
    // is pending.
    virtual void OnAttackTiming();
    virtual void OnAttackHit(const AttackData& attackData, IDamageable* target,
                             const DamageInfo& damageInfo);

    // ---- death and damage (health system handlers)
    // Once per life: death sound, colours reset, log line, cells freed, "Die" trigger.
    virtual void HandleDeath();
    // The hit blink and the hit sound.
    virtual void HandleDamaged(DamageInfo info);

    // ---- colours (nothing without a sprite renderer)
    // From the current colour to `targetColor` over `duration`, then back to the initial
    // colour over restoreDuration (over `duration` when it is negative).
    void TintTo(engine::Color targetColor, float duration, bool restoreToInitial = false,
                float restoreDuration = -1);
    void FadeOut(float duration, bool restoreToInitial = false, float restoreDuration = -1);
    void FadeIn(float duration);
    void CaptureCurrentAsInitialColor();
    engine::Color initialColor() const { return initialColor_; }
    // Stops the blink, tint and outline routines and restores the initial look at once.
    void ResetColorInstant();
    void SetHitBool(bool value);
    // Restarts the hit blink: the flash on at once, toggled every `interval`, off after
    // `duration`.
    void StartHitBlink(float duration, float interval);
    // Outline colour from startColor to endColor over `duration`, then back to startColor
    // when `restore`; a duration of 0 or less changes nothing but the restore.
    void ChangeOutLineColorForEnemy(engine::Color startColor, engine::Color endColor,
                                    float duration, bool restore);
    // 10000 - sortOrder - 10 x row, when there is a renderer and a cell.
    virtual void UpdateSortingOrder();

    // ---- numbers (nothing without a damage number service)
    engine::Vec3 GetDamageAnchorPosition(bool forShield) const;
    DamageNumberStyle ResolveDamageStyle(const DamageInfo& info) const;
    virtual void HandleDamageNumbers(DamageInfo info);
    void HandleHealthChangedForNumbers(int current, int previous, int max);
    void HandleShieldChangedForNumbers(int currentShield);
    int previousHealthValue() const { return previousHealthValue_; }
    int previousShieldValue() const { return previousShieldValue_; }

    // ---- animation speeds
    // "MoveSpeed" and "AttackSpeed" make the clips fit the actions; "SkillSpeed" is the
    // skill clip length x 2.
    virtual void AnimationSpeedRefresh();
    // parameterName = originalClipLength / desiredDuration, only for a duration above 0.
    void SetAnimationSpeedByDuration(std::string_view parameterName, float originalClipLength,
                                     float desiredDuration);

    // ---- sounds (false when nothing was played)
    bool PlayCharacterSound(const std::string& key, std::optional<bool> spatialOverride = {});
    bool TryPlayHitSound();
    bool TryPlayDeathSound();
    bool TryPlayAttackSound();
    bool TryPlaySkillChargeSound();
    bool TryPlayChargeReadySound();
    bool TryPlaySkillSound();
    bool TryPlaySkillHitSound();
    bool TryPlayMoveSound();
    bool TryPlayDropSound();

  protected:
    // Looks its parts up once; subclasses run it first.
    void Awake() override;
    // Counts the time of the running action; an enemy runs its AI after it.
    void Update() override;
    void OnDestroy() override;

    // Forever: AnimationSpeedRefresh unless gameplay is paused, then 0.1 s of game time.
    virtual engine::Routine MyUpdate();
    engine::Routine ActionRoutine(float duration, Callback onComplete);
    engine::Routine DashRoutine(Direction direction, int maxStep, Callback onStart,
                                Callback onComplete);
    engine::Routine HitBlinkRoutine(float duration, float interval);
    engine::Routine ChangeColorOverTime(engine::Color startColor, engine::Color endColor,
                                        float duration, bool restore);
    engine::Routine TintRoutine(engine::Color from, engine::Color to, float duration, bool restore,
                                float backDuration);

    bool IsRooted() const;
    void SetAnimatorBool(std::string_view name, bool value);
    // The "Sprite" child back to local (0, 0, 0), as every action ends.
    void ResetChildLocalPosition();
    // The end of a step action: the sprite back in place, the move animation off, then
    // `onComplete`.
    Callback MoveActionCompletion(Callback onComplete);
    // Tells a cell's ground tile and covers that the character entered or left it.
    void NotifyEnter(Grid* cell);
    void NotifyLeave(Grid* cell);

  private:
    // A part reached through an interface, kept with its component's life.
    template <class I>
    struct InterfaceRef {
        I* part = nullptr;
        engine::Ref<engine::Component> life;
        I* get() const { return life ? part : nullptr; }
    };

    float Stat(StatType stat) const;
    void SubscribeHealthHandlers();
    void UnsubscribeHealthHandlers();
    void StopRoutineHandle(engine::RoutineHandle& handle);
    void StopColorRoutines();
    void SetLightingColor(engine::Color color);
    void SetRendererColor(engine::Color color);
    void ShowNumber(const DamageNumberRequest& request) const;

    CharacterData data_;

    engine::Ref<CharacterMove> characterMove_;
    engine::Ref<AttributeSystem> attributeSystem_;
    engine::Ref<HealthSystem> healthSystem_;
    InterfaceRef<ICharacterAttacks> attackSystem_;
    engine::Ref<ConditionHandler> conditionHandler_;
    engine::Ref<engine::BoxCollider2D> collider_;
    InterfaceRef<ICharacterSoundPlayer> soundPlayer_;
    engine::Ref<engine::GameObject> spriteChild_;
    engine::Ref<engine::GameObject> shadowChild_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::SpriteRenderer> renderer_;

    engine::Color initialColor_ = engine::Color::White();
    int previousHealthValue_ = 0;
    int previousShieldValue_ = 0;
    bool isDie_ = false;

    CharacterState currentState_ = CharacterState::Idle;
    float currentActionDuration_ = 0;
    float timeInCurrentAction_ = 0;
    // Counts the actions begun, so a completion that began the next action does not forget
    // that action's routine when it clears its own.
    uint64_t actionSerial_ = 0;

    engine::RoutineHandle activeActionRoutine_;
    engine::RoutineHandle dashRoutine_;
    engine::RoutineHandle myUpdateRoutine_;
    engine::RoutineHandle hitBlinkRoutine_;
    engine::RoutineHandle tintRoutine_;
    engine::RoutineHandle outlineRoutine_;
};
