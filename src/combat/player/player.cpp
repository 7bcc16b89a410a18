/*
 * Runs the player's side of combat: moves, attacks, skill casting, hits and death, with its vitals
 * mirrored into the save record. Initialization reads the record first and attaches the health and
 * shield handlers last; from then on those changes are written to the record and a checkpoint is
 * requested. Actions pass their checks, then hand start and completion callbacks to the base
 * character, and the attack noted in the start callback decides whether a move may cut it short.
 * Casting drives the charge bar and the ready effect, and ends either in a cancel or in a skill.
 */
#include "combat/player/player.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_library.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/character_attacks.h"
#include "combat/combat_content_loader.h"
#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "combat/player/charge_bar.h"
#include "combat/player/player_controller.h"
#include "combat/player/player_placement.h"
#include "combat/stats/attribute_system.h"
#include "core/data/effect.h"
#include "core/data/effect_category.h"
#include "core/data/player_effect_type.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "world/grid/grid.h"

namespace {

void Run(const Character::Callback& callback) {
    if (callback) callback();
}

// Rounds toward the larger whole number, so a maximum of 100.2 gives 101 points.
int RoundUp(float value) {
    return static_cast<int>(std::ceil(value));
}

// The first charge bar among the object's descendants, inactive ones included.
IChargeBar* FindChargeBar(const engine::GameObject& root, engine::Component*& owner) {
    // Depth first: a child's own components are tried before its children, and the root's own
    // components are not looked at. The owner is returned along with the bar because the interface
    // pointer alone cannot tell whether its component still exists.
    for (engine::GameObject* child : root.children()) {
        for (const auto& component : child->components()) {
            if (auto* bar = dynamic_cast<IChargeBar*>(component.get())) {
                owner = component.get();
                return bar;
            }
        }
        if (IChargeBar* bar = FindChargeBar(*child, owner)) return bar;
    }
    return nullptr;
}

}  // namespace

// ---- set-up

void Player::Awake() {
    Character::Awake();
    if (auto* controller = GetComponent<PlayerController>())
        controller_ = engine::Ref<engine::Component>(controller);
    else
        engine::Log::Error("Player에 thisController 컴포넌트가 없습니다!");
    // A bar set before Awake is kept; the search only fills the gap.
    if (!chargeBar_) {
        engine::Component* owner = nullptr;
        if (IChargeBar* bar = FindChargeBar(gameObject(), owner)) SetChargeBar(bar, owner);
    }
    if (!chargeReadyFxPrefab) {
        std::string_view name =
            chargeReadyFxName.empty() ? kDefaultChargeReadyFx : std::string_view(chargeReadyFxName);
        chargeReadyFxPrefab = PrefabLibrary::Current().Find(name);
    }
    // The kind's base stats, when the combat content is there (tests set their own data).
    if (CombatContent* content = CombatContent::TryCurrent())
        if (const CharacterData* kind = content->PlayerCharacterData(playerType)) SetData(*kind);
}

void Player::OnDestroy() {
    // Detached before the base class tears down, since the handlers are bound to this object.
    UnsubscribeWriteBack();
    Character::OnDestroy();
}

// Looks the attack up by name on first use and keeps the result. A directly assigned attack wins
// over the name, and while the pointer stays null each call tries the lookup again.
const AttackData* Player::NormalAttack() {
    if (!normalAttack && !normalAttackName.empty())
        normalAttack = AttackLibrary::Current().Find(normalAttackName);
    return normalAttack;
}

const AttackData* Player::ChargeAttack() {
    if (!chargeAttack && !chargeAttackName.empty())
        chargeAttack = AttackLibrary::Current().Find(chargeAttackName);
    return chargeAttack;
}

PlayerController* Player::thisController() const {
    // The cast relies on controller_ holding a PlayerController, which is what Awake stores in it.
    return static_cast<PlayerController*>(controller_.get());
}

// Hands out the raw interface pointer only while the reference to its owner component is set, so a
// bar registered with a null owner reads as no bar at all.
IChargeBar* Player::chargeBar() const {
    return chargeBarLife_ ? chargeBar_ : nullptr;
}

void Player::SetChargeBar(IChargeBar* bar, engine::Component* owner) {
    chargeBar_ = bar;
    chargeBarLife_ = engine::Ref<engine::Component>(owner);
}

// Looks the record up by index on each call instead of keeping a pointer, and gives null without a
// save manager. Callers must check for null.
SaveLoadDataManager::PlayerRuntime* Player::runtimeRef() const {
    SaveLoadDataManager* save = save_.get();
    return hasRuntime_ && save ? &save->GetPlayerRuntime(runtimeIndex_) : nullptr;
}

// ---- the live mirror

bool Player::PlayerInitializeFromRuntime(Grid* startGrid) {
    // Both attacks are resolved before any action can start, because the interrupt rule and the
    // attack sounds compare the plain normalAttack and chargeAttack fields without a lookup.
    NormalAttack();
    ChargeAttack();
    // Re-initializing an existing player raises health and shield events; with the
    // write-back still attached they would overwrite the saved vitals before they are read.
    UnsubscribeWriteBack();

    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    save_ = engine::Ref<SaveLoadDataManager>(save);
    hasRuntime_ = save != nullptr;
    runtimeIndex_ = playerIndex;
    const bool runInProgress = save && save->Meta() && save->Meta()->runInProgress;
    std::optional<SaveLoadDataManager::PlayerRuntime> record;
    // This is a copy, so the vitals read below are those saved before Initialize ran, whatever
    // happens to the live record meanwhile.
    if (SaveLoadDataManager::PlayerRuntime* live = runtimeRef()) record = *live;

    // Placed again on the cell it holds (a room entered anew): the cell is free for it.
    if (startGrid && startGrid == thisGrid()) GridClear();
    // On failure the write-back stays detached, so later health events do not reach the record.
    if (!Initialize(startGrid)) return false;
    // The raise goes in before the vitals are set, because a fresh start below fills health from
    // MaxHp().
    ApplyRunMaxHpRaise();

    HealthSystem* health = healthSystem();
    // Saved vitals are restored only in a running run with health left; a record at 0 health takes
    // the fresh start below.
    if (runInProgress && record && record->hp > 0) {
        if (health) health->SetCurrentHealth(float(record->hp), float(record->shield));
        currentEnergy = record->energy;
    } else {
        const int hp = RoundUp(MaxHp());
        int shield = health ? health->CurrentShield() : 0;
        // The record's shield is taken as a bonus once and remembered, because the total is
        // written back to that same field. With 5 shield after Initialize and 10 in the record, 15
        // is stored; the next fresh start again gives 5 + 10 = 15, where rereading the record
        // would give 20.
        if (record && !recordShieldBonus_) recordShieldBonus_ = std::max(0, record->shield);
        shield += recordShieldBonus_.value_or(0);
        if (health) health->SetCurrentHealth(float(hp), float(shield));
        currentEnergy = RoundUp(MaxEnergy());
        // The handlers are still detached here, so the fresh vitals are copied to the record by
        // hand. They are read back from the health system, so the record holds what it accepted.
        if (SaveLoadDataManager::PlayerRuntime* live = runtimeRef()) {
            live->hp = health ? health->CurrentHp() : hp;
            live->shield = health ? health->CurrentShield() : shield;
            live->energy = currentEnergy;
            RequestRuntimeCheckpoint();
        }
    }
    // Attached last, so none of the set-up's own health and shield events are written back or
    // shake the camera.
    SubscribeWriteBack();
    return true;
}

// The address of runMaxHpRaise_ serves as the modifier's source key, so removing the raise leaves
// modifiers from other sources alone. Without a record the raise counts as 0 and is removed.
void Player::ApplyRunMaxHpRaise() {
    AttributeSystem* stats = attributeSystem();
    if (!stats) return;
    const SaveLoadDataManager::PlayerRuntime* record = runtimeRef();
    const int raise = record ? record->maxHpBonus : 0;
    if (raise > 0)
        stats->AddModifier(StatType::Hp,
                           StatModifier(float(raise), ModifierType::Const, &runMaxHpRaise_));
    else
        stats->RemoveAllModifiersFromSource(&runMaxHpRaise_);
    stats->ForceRecalculate();
}

bool Player::AddRunMaxHpRaise(int amount) {
    SaveLoadDataManager::PlayerRuntime* record = runtimeRef();
    if (!record) return false;
    // Added in long long so the sum cannot overflow before it is clamped: a bonus of 5 with -8
    // added becomes 0, and a sum above INT_MAX stays at INT_MAX.
    record->maxHpBonus = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(record->maxHpBonus) + amount, 0, INT_MAX));
    ApplyRunMaxHpRaise();
    return true;
}

void Player::SubscribeWriteBack() {
    HealthSystem* health = healthSystem();
    // The flag keeps a repeated call from attaching the handlers twice, which would save and shake
    // twice for one hit.
    if (!health || writeBackSubscribed_) return;
    health->OnDamaged.Add(this, &Player::ShakeOnHit);
    health->OnHealthChanged.Add(this, &Player::UpdateRuntimeHealth);
    health->OnShieldChanged.Add(this, &Player::UpdateRuntimeShield);
    writeBackSubscribed_ = true;
}

void Player::UnsubscribeWriteBack() {
    HealthSystem* health = healthSystem();
    if (!health || !writeBackSubscribed_) return;
    health->OnDamaged.Remove(this, &Player::ShakeOnHit);
    health->OnHealthChanged.Remove(this, &Player::UpdateRuntimeHealth);
    health->OnShieldChanged.Remove(this, &Player::UpdateRuntimeShield);
    writeBackSubscribed_ = false;
}

void Player::ShakeOnHit(DamageInfo) {
    if (ICameraShake* camera = Neighbour<ICameraShake>())
        camera->ShakeCamera(kHitShakeSeconds, kHitShakeMagnitude);
}

void Player::RequestRuntimeCheckpoint() {
    if (SaveLoadDataManager* save = save_.get())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
}

void Player::NotifyEnergyChanged(int newEnergy) {
    SaveLoadDataManager::PlayerRuntime* record = runtimeRef();
    if (!record) return;
    // The record is changed before the checkpoint is requested, so the checkpoint sees the new
    // value; the health and shield handlers keep the same order.
    record->energy = newEnergy;
    RequestRuntimeCheckpoint();
}

void Player::UpdateRuntimeHealth(int newHp, int, int) {
    SaveLoadDataManager::PlayerRuntime* record = runtimeRef();
    if (!record) return;
    record->hp = newHp;
    RequestRuntimeCheckpoint();
}

void Player::UpdateRuntimeShield(int newShield) {
    SaveLoadDataManager::PlayerRuntime* record = runtimeRef();
    if (!record) return;
    record->shield = newShield;
    RequestRuntimeCheckpoint();
}

// ---- actions

bool Player::CanInterruptAttackWithMove() const {
    if (currentState() != CharacterState::Attacking) return false;
    // The null test matters: with no active attack and no normal attack set, the two null pointers
    // would compare equal.
    if (!activeAttackData_ || activeAttackData_ != normalAttack) return false;
    if (ConditionHandler* conditions = conditionHandler())
        if (conditions->HasStatus(StatusType::Stun) || conditions->HasStatus(StatusType::Root))
            return false;
    // The attack must have run for at least one step's length. With a move speed of 0.3, a 0.5
    // second attack can be cut from 0.3 seconds on.
    return timeInCurrentAction() >= MoveSpeed();
}

// Stops the running action and puts back everything it may have left behind: casting, the
// reservation on the own cell, the sprite's offset, animator parameters, the current attack,
// state, duration and charge display. A hard reset rebinds the animator; the soft one only clears
// its bools and triggers.
void Player::CancelCurrentActionAndIdle(bool hardResetAnimator) {
    StopActiveAction();
    if (currentState() == CharacterState::Casting) CancelCasting();
    if (Grid* cell = thisGrid()) cell->ReleaseReservation(this);
    ResetChildLocalPosition();
    if (engine::Animator* anim = animator()) {
        if (hardResetAnimator) {
            anim->Rebind();
            anim->Evaluate(0);
        } else {
            anim->SetBool(CharacterAnimID::Move, false);
            anim->ClearAllBools();
            anim->ResetAllTriggers();
        }
    }
    // Cleared here instead of relying on the stopped attack's completion callback to do it.
    activeAttackData_ = nullptr;
    if (ICharacterAttacks* attacks = attackSystem()) attacks->ClearCurrentActionAttack();
    SetCurrentState(CharacterState::Idle);
    SetCurrentActionDuration(0);
    HideChargeBar(true);
}

void Player::ForceMoveAnimationImmediate() {
    if (engine::Animator* anim = animator()) anim->Play(CharacterAnimID::Move, 0);
}

bool Player::PerformMoveAction(Grid* targetGrid, Callback onStart, Callback onComplete) {
    if (!targetGrid) return false;
    const bool interrupt = CanInterruptAttackWithMove();
    if (!interrupt && !IsActionEnable()) return false;
    if (IsRooted()) return false;
    // Reserved before the attack is cancelled, so a refused target leaves the running attack
    // untouched. From here on, each failing return gives the reservation back.
    if (!targetGrid->Reserve(this)) return false;
    if (interrupt) {
        CancelCurrentActionAndIdle(false);
        ForceMoveAnimationImmediate();
        // The cancel released the reservations on the own cell; a hop keeps its own.
        targetGrid->Reserve(this);
    }
    // An interrupting move skipped this check above, as the attack was still running, so it has to
    // pass it now that the character is idle.
    if (!IsActionEnable()) {
        targetGrid->ReleaseReservation(this);
        return false;
    }
    const bool began = BeginAction(
        CharacterState::Moving, MoveSpeed(),
        [this, targetGrid, onStart = std::move(onStart)] {
            if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
                pools->Get<Effect>(static_cast<int>(PlayerEffectType::PlayerJump),
                                   transform().position(), 0, EffectCategory::Player);
            TryPlayMoveSound();
            // Alternates between 0 and 1, so successive steps give the animator a different move
            // type.
            moveStepType_ = (moveStepType_ + 1) % 2;
            SetAnimatorBool(CharacterAnimID::Move, true);
            if (engine::Animator* anim = animator())
                anim->SetFloat(MoveTypeAnimID(), static_cast<float>(moveStepType_));
            if (CharacterMove* mover = moveSystem()) mover->MoveTo(targetGrid);
            Run(onStart);
        },
        MoveActionCompletion(std::move(onComplete)));
    // The start callback hands the target to the mover; when the action did not begin, the
    // reservation must be dropped here or the cell would stay held.
    if (!began) targetGrid->ReleaseReservation(this);
    return began;
}

int Player::PickaxeCount() const {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    // Without a save manager the count is 0, so normal attacks get no wall-breaking modifier.
    return save ? save->Runtime().inventory.pickaxes : 0;
}

bool Player::PerformAttackAction(const AttackData* attackData, Callback onAttackStart,
                                 Callback onAttackComplete) {
    if (!attackData) return false;
    // Set as the action begins, before its start step runs, so the interrupt rule and the
    // wall-breaking modifier see the attack from the first frame on.
    const bool began = Character::PerformAttackAction(
        attackData,
        [this, attackData, onAttackStart = std::move(onAttackStart)] {
            activeAttackData_ = attackData;
            // Holding a pickaxe is enough for the normal attack to gain the modifier; none is
            // spent here. It is added as a one-time modifier, so each attack start adds it anew.
            if (attackData == normalAttack && PickaxeCount() > 0)
                if (auto* system = dynamic_cast<AttackSystem*>(attackSystem()))
                    if (auto instance = system->GetAttackInstance(*attackData))
                        instance->AddOneTimeModifier(
                            AttackModifier(this, BonusType::DestroyWall, 0));
            PlayAttackSound(attackData);
            Run(onAttackStart);
        },
        [this, attackData, onAttackComplete = std::move(onAttackComplete)] {
            // Clears only its own attack, so a completion that comes late cannot wipe the entry of
            // a newer one.
            if (activeAttackData_ == attackData) activeAttackData_ = nullptr;
            Run(onAttackComplete);
        });
    return began;
}

void Player::OnAttackHit(const AttackData& attackData, IDamageable* target,
                         const DamageInfo& damageInfo) {
    Character::OnAttackHit(attackData, target, damageInfo);
    if (!damageInfo.IsPlayerNormalAttack) TryPlaySkillHitSound();
}

void Player::PlayAttackSound(const AttackData* attackData) {
    // A charge attack that is the same data as the normal attack stays silent, or each basic hit
    // would sound like a skill.
    if (attackData && attackData == chargeAttack && attackData != normalAttack) TryPlaySkillSound();
}

// ---- hits and death

void Player::HandleDamaged(DamageInfo) {
    // The blink and the immortal time take their lengths from separate constants, so changing one
    // does not change the other.
    StartHitBlink(INVULNERABLE_DURATION_ON_HIT, HIT_BLINK_INTERVAL);
    if (HealthSystem* health = healthSystem()) health->ApplyImmortal(kHitImmortalSeconds);
}

void Player::HandleDeath() {
    // A character already dead returns here, so the defeat is reported once. The game is flagged
    // as stopped before the base death runs and before the placement handles the defeat.
    if (isDie()) return;
    if (GameManager* game = GameManager::TryGetInstance()) game->onGameStop = true;
    Character::HandleDeath();
    if (PlayerPlacement* placement = PlayerPlacement::TryGetInstance())
        placement->HandlePlayerDefeat(*this);
}

// ---- casting

void Player::StartCasting() {
    // Sets the state directly instead of beginning a timed action, so casting lasts until
    // CancelCasting, LeaveCastingForSkill or another state change ends it.
    if (!IsActionEnable()) return;
    SetCurrentState(CharacterState::Casting);
    SetAnimatorBool(CastingAnimID(), true);
    TryPlaySkillChargeSound();
    BeginChargeBar();
}

void Player::CancelCasting() {
    if (currentState() != CharacterState::Casting) return;
    SetCurrentState(CharacterState::Idle);
    SetAnimatorBool(CastingAnimID(), false);
    HideChargeBar(true);
}

bool Player::LeaveCastingForSkill() {
    if (currentState() != CharacterState::Casting) return false;
    // The state returns to idle first so that the attack which follows can begin. Unlike a cancel,
    // this fills the bar and shows the ready effect instead of hiding them.
    SetCurrentState(CharacterState::Idle);
    SetAnimatorBool(CastingAnimID(), false);
    CompleteChargeBar();
    return true;
}

void Player::PerformSkillActionFromCasting(const AttackData* attackData, Callback onAttackStart,
                                           Callback onAttackComplete) {
    // When the player is not casting, nothing happens and neither callback runs.
    if (!LeaveCastingForSkill()) return;
    PerformAttackAction(attackData, std::move(onAttackStart), std::move(onAttackComplete));
}

// ---- charge display

void Player::BeginChargeBar() {
    if (IChargeBar* bar = chargeBar()) bar->BeginCharge();
    HideChargeReadyFx();
    // Reset here as well, because HideChargeReadyFx returns early, leaving the flag as it was,
    // when no effect instance exists.
    hasPlayedChargeReadySound_ = false;
}

void Player::UpdateChargeBar(float normalized) {
    if (IChargeBar* bar = chargeBar()) bar->SetProgress(normalized);
}

void Player::CompleteChargeBar() {
    if (IChargeBar* bar = chargeBar()) bar->CompleteCharge();
    ShowChargeReadyFx();
}

// With stopReadyFx false only the bar goes away and the ready effect keeps showing.
void Player::HideChargeBar(bool stopReadyFx) {
    if (IChargeBar* bar = chargeBar()) bar->Hide();
    if (stopReadyFx) HideChargeReadyFx();
}

void Player::ShowChargeReadyFx() {
    if (!chargeReadyFxPrefab) return;
    engine::Transform& anchor = chargeFxAnchor ? *chargeFxAnchor : transform();
    // The effect is made once as a child of the anchor and then reused, so a later change of
    // chargeFxAnchor does not move an existing instance.
    if (!chargeReadyFxInstance_) {
        engine::GameObject& made = engine::Runtime::Current().Instantiate(
            *chargeReadyFxPrefab, anchor.position(), &anchor.gameObject());
        chargeReadyFxInstance_ = engine::Ref<engine::GameObject>(&made);
    }
    engine::GameObject* fx = chargeReadyFxInstance_.get();
    fx->transform().SetLocalPosition({0, 0, 0});
    if (!fx->activeSelf()) fx->SetActive(true);
    // The flag limits the sound to one per charge, even if the effect is shown several times
    // before it is hidden.
    if (!hasPlayedChargeReadySound_) {
        TryPlayChargeReadySound();
        hasPlayedChargeReadySound_ = true;
    }
}

void Player::HideChargeReadyFx() {
    engine::GameObject* fx = chargeReadyFxInstance_.get();
    if (!fx) return;
    // Only deactivated, so the next full charge can show the same instance again.
    fx->SetActive(false);
    hasPlayedChargeReadySound_ = false;
}
