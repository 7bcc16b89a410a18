#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "combat/character/character.h"
#include "combat/character/character_anim_id.h"
#include "core/data/player_type.h"
#include "core/save/player_index.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/object.h"
#include "world/room/character_spawn_data.h"

class IChargeBar;
class PlayerController;
namespace engine {
class ObjectTemplate;
}

// The hero the user steers. A character with a tap attack (normalAttack) and a skill fired
// from a full charge (chargeAttack); it adds the Casting state with its charge bar and
// charge-ready effect, a step that may cut off the tail of a normal attack, wall breaking
// with pickaxes, a short immortality after each hit, and the link between its vitals and
// the live run mirror of the save. Input reaches it only through its PlayerController.
//
// Template files name it (attacks by name, looked up in the attack library when first
// needed; the kind's base stats come from the combat content by playerType):
//
//   { "type": "Player", "playerType": "Warrior", "playerIndex": "Player1",
//     "normalAttack": "Warrior_Strike", "chargeAttack": "Warrior_Whirlwind",
//     "chargeReadyFx": "FX_ChargePoint" }
//
// Also "PlayerWarrior" and "PlayerArcher" with the same fields.
class Player : public Character, public ISpawnPointCharacter {
  public:
    // The template of the charge-ready effect when none is named.
    static constexpr std::string_view kDefaultChargeReadyFx = "FX_ChargePoint";
    // Camera shake of a hit taken.
    static constexpr float kHitShakeSeconds = 0.4f;
    static constexpr float kHitShakeMagnitude = 0.1f;
    // Protection after a hit, inside the longer hit blink.
    static constexpr float kHitImmortalSeconds = 0.5f;

    // ---- per-template data
    PlayerType playerType = PlayerType::Warrior;
    PlayerIndex playerIndex = PlayerIndex::Player1;
    const AttackData* normalAttack = nullptr;
    const AttackData* chargeAttack = nullptr;
    std::string normalAttackName;
    std::string chargeAttackName;
    const engine::ObjectTemplate* chargeReadyFxPrefab = nullptr;
    std::string chargeReadyFxName;
    // Parent of the charge-ready effect; the player's own transform when null.
    engine::Transform* chargeFxAnchor = nullptr;

    // A player template drawn as a room tile is a player spawn point of its kind.
    Side SpawnSide() const override { return Side::Player; }
    int32_t SpawnKindID() const override { return static_cast<int32_t>(playerType); }

    // The attacks, resolving their names on first use.
    const AttackData* NormalAttack();
    const AttackData* ChargeAttack();

    // ---- runtime
    const AttackData* activeAttackData() const { return activeAttackData_; }
    int moveStepType() const { return moveStepType_; }
    PlayerController* thisController() const;
    IChargeBar* chargeBar() const;
    void SetChargeBar(IChargeBar* bar, engine::Component* owner);
    engine::GameObject* chargeReadyFxInstance() const { return chargeReadyFxInstance_.get(); }
    // The live mirror's record of this player; null before initialization or without a save.
    SaveLoadDataManager::PlayerRuntime* runtimeRef() const;

    // ---- what the attack system asks
    bool IsPlayer() const override { return true; }
    const AttackData* PlayerNormalAttack() const override { return normalAttack; }

    // ---- animator parameters
    virtual std::string_view MoveTypeAnimID() const { return PlayerAnimID::MoveType; }
    virtual std::string_view CastingAnimID() const { return PlayerAnimID::Casting; }
    // No operation of the player plays it.
    virtual std::string_view SkillAnimID() const { return PlayerAnimID::PlayerSkill; }

    // Places the player on `startGrid` and restores its vitals from the live mirror during a
    // run (record hp above 0), else seeds them full and writes them back. False when the
    // cell cannot take it.
    bool PlayerInitializeFromRuntime(Grid* startGrid);
    // Puts the run's raises of maximum health (the live mirror's maxHpBonus) on this
    // character's stats under one source of its own, replacing what it put there before.
    void ApplyRunMaxHpRaise();
    // Adds `amount` (saturating) to the run's raises of maximum health and applies them; a
    // raise then survives respawns, stage resets, swaps and a continued run. Without the
    // live mirror nothing is kept and false is returned.
    bool AddRunMaxHpRaise(int amount);
    void NotifyEnergyChanged(int newEnergy);
    void UpdateRuntimeHealth(int newHp, int prevHp, int maxHp);
    void UpdateRuntimeShield(int newShield);

    // Attacking with the normal attack for at least one step's duration, neither stunned
    // nor rooted.
    bool CanInterruptAttackWithMove() const;
    // Stops whatever runs and returns to Idle; a hard reset also rebinds the animator.
    void CancelCurrentActionAndIdle(bool hardResetAnimator);
    void ForceMoveAnimationImmediate();

    // ---- the action machine, as the player drives it
    // Reserves the target before stepping; may cut off the tail of a normal attack. A
    // target equal to the own cell is a hop on the spot.
    bool PerformMoveAction(Grid* targetGrid, Callback onStart = {},
                           Callback onComplete = {}) override;
    bool PerformAttackAction(const AttackData* attackData, Callback onAttackStart = {},
                             Callback onAttackComplete = {}) override;
    void OnAttackHit(const AttackData& attackData, IDamageable* target,
                     const DamageInfo& damageInfo) override;
    void HandleDeath() override;
    void HandleDamaged(DamageInfo info) override;

    virtual void StartCasting();
    virtual void CancelCasting();
    virtual void PerformSkillActionFromCasting(const AttackData* attackData,
                                               Callback onAttackStart = {},
                                               Callback onAttackComplete = {});

    // ---- charge display (each does nothing to a missing bar)
    void BeginChargeBar();
    void UpdateChargeBar(float normalized);
    void CompleteChargeBar();
    void HideChargeBar(bool stopReadyFx);
    void ShowChargeReadyFx();
    void HideChargeReadyFx();

    void PlayAttackSound(const AttackData* attackData);

  protected:
    void Awake() override;
    void OnDestroy() override;

    // The skill step shared by the subclasses: leaves casting and completes the bar; false
    // when the player was not casting.
    bool LeaveCastingForSkill();

  private:
    // The source of the run's max-health raise: one per character, so reapplying replaces.
    struct RunMaxHpRaise {};
    RunMaxHpRaise runMaxHpRaise_;

    void SubscribeWriteBack();
    void UnsubscribeWriteBack();
    void ShakeOnHit(DamageInfo info);
    void RequestRuntimeCheckpoint();
    int PickaxeCount() const;

    const AttackData* activeAttackData_ = nullptr;
    int moveStepType_ = 0;
    engine::Ref<engine::Component> controller_;
    IChargeBar* chargeBar_ = nullptr;
    engine::Ref<engine::Component> chargeBarLife_;
    engine::Ref<engine::GameObject> chargeReadyFxInstance_;
    bool hasPlayedChargeReadySound_ = false;
    bool attacksResolved_ = false;
    // The record's shield at the first seed is a bonus on top of the start shield. Read
    // once per player object: afterwards the record mirrors the player's own shield, and
    // adding it again would grow the shield with every seed.
    std::optional<int> recordShieldBonus_;
    bool writeBackSubscribed_ = false;
    engine::Ref<SaveLoadDataManager> save_;
    PlayerIndex runtimeIndex_ = PlayerIndex::Player1;
    bool hasRuntime_ = false;
};
