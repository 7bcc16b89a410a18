/*
 * Sets up a fighting figure, places it on a cell, turns it and handles its hits and death. Awake
 * finds the parts once; Initialize can then run repeatedly, each time taking the new cell,
 * clearing the state of the previous life and wiring stats, health, attacks and mover together.
 * Health events come back through handlers that are removed by the reset and added again
 * afterwards. From then on Update times the running action and a looping routine refreshes the
 * animation speeds.
 */
#include "combat/character/character.h"

#include <cmath>

#include "combat/character/character_anim_id.h"
#include "combat/character/character_attacks.h"
#include "combat/character/character_sound_player.h"
#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "combat/stats/attribute_system.h"
#include "combat/stats/stat_rounding.h"
#include "core/flow/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "world/grid/grid.h"
#include "world/grid/grid_tile.h"

namespace {

constexpr float kRefreshInterval = 0.1f;

// Forgets `cell` as this entity's cell unless it is the one being kept.
void LeaveStaleCell(Grid* cell, const Grid* kept, const GridEntity* self) {
    // The occupant is compared with this entity because another one may have taken the cell since;
    // its claim must survive.
    if (cell && cell != kept && cell->gridEntity() == self) cell->ClearMainEntity();
}

}  // namespace

// A duration of 0 becomes 1/60 s, while 0.5 passes through unchanged.
float Character::FloorActionDuration(float seconds) {
    // Written so that NaN takes the floor as well.
    return seconds >= kMinActionDuration ? seconds : kMinActionDuration;
}

// ---- parts

ICharacterAttacks* Character::attackSystem() const {
    return attackSystem_.get();
}

ICharacterSoundPlayer* Character::soundPlayer() const {
    return soundPlayer_.get();
}

engine::Transform* Character::childTransform() const {
    engine::GameObject* child = spriteChild_.get();
    return child ? &child->transform() : nullptr;
}

engine::Transform* Character::shadowTransform() const {
    engine::GameObject* child = shadowChild_.get();
    return child ? &child->transform() : nullptr;
}

int Character::currentHp() const {
    HealthSystem* health = healthSystem();
    return health ? health->CurrentHp() : 0;
}

int Character::currentShield() const {
    HealthSystem* health = healthSystem();
    return health ? health->CurrentShield() : 0;
}

float Character::Stat(StatType stat) const {
    AttributeSystem* stats = attributeSystem();
    return stats ? stats->GetCalculateStat(stat) : 0.0f;
}

int Character::IntAttackDamage() const {
    return ToIntSaturated(std::trunc(AttackDamage()));
}

float Character::BaseMaxHp() const {
    return static_cast<float>(data_.MaxHp());
}
float Character::BaseEnergy() const {
    return static_cast<float>(data_.Energy());
}
float Character::BaseDefenceRate() const {
    return data_.DefenceRate();
}
float Character::BaseAttackDamage() const {
    return static_cast<float>(data_.AttackDamage());
}
float Character::BaseMoveSpeed() const {
    return data_.MoveSpeed();
}
float Character::BaseCriticalRate() const {
    return static_cast<float>(data_.CriticalRate());
}
float Character::BaseCriticalDamage() const {
    return data_.CriticalDamageRate();
}
float Character::BaseAttackSpeed() const {
    return data_.AttackSpeed();
}
float Character::StartShield() const {
    return static_cast<float>(data_.StartShield());
}

MovementType Character::MoveType() const {
    CharacterMove* mover = moveSystem();
    return mover ? mover->MoveType() : MovementType::Ground;
}

// ---- set-up

void Character::Awake() {
    engine::GameObject& self = gameObject();
    characterMove_ = self.GetComponent<CharacterMove>();
    attributeSystem_ = self.GetComponent<AttributeSystem>();
    healthSystem_ = self.GetComponent<HealthSystem>();
    // The interface itself carries no lifetime, so the cast finds the component behind it.
    // InterfaceRef then returns null once that component is gone, instead of a dangling pointer.
    if (ICharacterAttacks* attacks = self.GetComponent<ICharacterAttacks>())
        attackSystem_ = {attacks, dynamic_cast<engine::Component*>(attacks)};
    conditionHandler_ = self.GetComponent<ConditionHandler>();
    collider_ = self.GetComponent<engine::BoxCollider2D>();
    if (ICharacterSoundPlayer* sounds = self.GetComponent<ICharacterSoundPlayer>())
        soundPlayer_ = {sounds, dynamic_cast<engine::Component*>(sounds)};
    spriteChild_ = self.FindChild("Sprite");
    shadowChild_ = self.FindChild("Shadow");
    if (engine::GameObject* sprite = spriteChild_.get()) {
        animator_ = sprite->GetComponent<engine::Animator>();
        renderer_ = sprite->GetComponent<engine::SpriteRenderer>();
    }
    // Taken before any tint or blink has run, since this is the look that the colour resets return
    // to.
    initialColor_ = renderer_ ? renderer_->color() : engine::Color::White();

    // A missing part is only logged and set-up goes on, so code that uses a part must test it for
    // null first.
    if (!animator_) engine::Log::Error("Character에 Animator 컴포넌트가 없습니다!");
    if (!spriteChild_) engine::Log::Error("Character의 자식 오브젝트 'Sprite'를 찾을 수 없습니다!");
    if (!characterMove_) engine::Log::Error("Character에 CharacterMove 컴포넌트가 없습니다!");
    if (!attributeSystem_) engine::Log::Error("Character에 StatSystem 컴포넌트가 없습니다!");
    if (!healthSystem_) engine::Log::Error("Character에 HealthSystem 컴포넌트가 없습니다!");
    if (!attackSystem_.get()) engine::Log::Error("Character에 AttackSystem 컴포넌트가 없습니다!");
    if (!conditionHandler_) engine::Log::Error("Character에 ConditionHandler 컴포넌트가 없습니다!");
    if (!collider_) engine::Log::Error("Character에 Collider 컴포넌트가 없습니다!");

    // Only the number handlers are added here; death and hit reactions wait for Initialize. Its
    // reset removes these three before the full set is added, so no handler runs twice for one
    // event.
    if (HealthSystem* health = healthSystem()) {
        health->SetDamageNumberAnchor(spriteChild_ ? spriteChild_.get() : &self);
        health->OnDamaged.Add(this, &Character::HandleDamageNumbers);
        health->OnHealthChanged.Add(this, &Character::HandleHealthChangedForNumbers);
        health->OnShieldChanged.Add(this, &Character::HandleShieldChangedForNumbers);
        previousHealthValue_ = health->CurrentHp();
        previousShieldValue_ = health->CurrentShield();
    }
}

void Character::OnDestroy() {
    // The handlers are bound to this object, so they must not outlive it in the health system's
    // delegates.
    UnsubscribeHealthHandlers();
}

void Character::SubscribeHealthHandlers() {
    HealthSystem* health = healthSystem();
    if (!health) return;
    health->OnDied.Add(this, &Character::HandleDeath);
    health->OnDamaged.Add(this, &Character::HandleDamaged);
    health->OnDamaged.Add(this, &Character::HandleDamageNumbers);
    health->OnHealthChanged.Add(this, &Character::HandleHealthChangedForNumbers);
    health->OnShieldChanged.Add(this, &Character::HandleShieldChangedForNumbers);
}

// One subscription of each: the reset that precedes every subscription keeps them single.
void Character::UnsubscribeHealthHandlers() {
    // This list must match SubscribeHealthHandlers: a handler added there but not removed here
    // would pile up with each Initialize.
    HealthSystem* health = healthSystem();
    if (!health) return;
    health->OnDied.Remove(this, &Character::HandleDeath);
    health->OnDamaged.Remove(this, &Character::HandleDamaged);
    health->OnDamaged.Remove(this, &Character::HandleDamageNumbers);
    health->OnHealthChanged.Remove(this, &Character::HandleHealthChangedForNumbers);
    health->OnShieldChanged.Remove(this, &Character::HandleShieldChangedForNumbers);
}

// ---- placement

bool Character::Initialize(Grid* newGrid) {
    // Both cells are read before the base call, which seats the entity on the new cell; afterwards
    // the old ones could no longer be found to be left.
    Grid* oldCell = thisGrid();
    Grid* oldPrevious = prevGrid();
    if (!GridEntity::Initialize(newGrid)) return false;
    LeaveStaleCell(oldCell, newGrid, this);
    LeaveStaleCell(oldPrevious, newGrid, this);

    // Stats come first because the reset below already reads MaxEnergy, and health and attacks
    // read their values through the same system.
    if (AttributeSystem* stats = attributeSystem()) stats->Initialize(*this);
    ResetRuntimeState();
    transform().SetPosition(newGrid->vector3Pos());

    if (HealthSystem* health = healthSystem()) {
        // The readers fetch the stat each time they are called, so later modifiers count without
        // another Initialize. They capture this, so they must not be called after the character is
        // destroyed.
        health->Initialize([this] { return MaxHp(); }, [this] { return DefenceRate(); },
                           [this] { return StartShield(); });
    }
    if (ICharacterAttacks* attacks = attackSystem()) {
        attacks->Initialize([this] { return AttackDamage(); }, [this] { return CriticalRate(); },
                            [this] { return CriticalDamage(); }, *this);
    }
    // The tween length of a step is the kind's base speed, not the MoveSpeed stat.
    if (CharacterMove* mover = moveSystem()) mover->Initialize(childTransform(), data_.moveSpeed);

    // Subscribed only after health is initialized, so changes raised while it fills up cause no
    // blink, sound or number.
    SubscribeHealthHandlers();
    if (HealthSystem* health = healthSystem()) {
        // The starting values become the baseline against which the first real change is measured.
        previousHealthValue_ = health->CurrentHp();
        previousShieldValue_ = health->CurrentShield();
    }

    SetDirection(Direction::Down);
    isDie_ = false;
    moveClipLength = data_.MoveClipLength();
    attackClipLength = data_.AttackClipLength();
    skillClipLength = data_.SkillClipLength();

    UpdateSortingOrder();
    // The tile is told near the end, so whatever it does on entry meets a character with its
    // stats, health and facing ready.
    if (GridTile* tile = newGrid->gridTile()) tile->OnCharacterEnter(this);

    // The reset above has stopped the loop of an earlier placement, so one refresh loop runs at a
    // time.
    myUpdateRoutine_ = StartRoutine(MyUpdate());
    OnInitialized.Invoke();
    return true;
}

void Character::ResetRuntimeState() {
    // The dash first: it waits on the action routine and would go on to its next cell.
    StopRoutineHandle(dashRoutine_);
    StopRoutineHandle(activeActionRoutine_);
    StopRoutineHandle(myUpdateRoutine_);
    StopColorRoutines();
    if (CharacterMove* mover = moveSystem()) mover->AbandonMotion();

    if (renderer_) ResetColorInstant();

    currentActionDuration_ = 0;
    timeInCurrentAction_ = 0;
    isDie_ = false;
    currentState_ = CharacterState::Idle;
    ResetChildLocalPosition();

    if (engine::Animator* anim = animator()) {
        anim->ResetAllTriggers();
        anim->ClearAllBools();
        anim->SetFloat(CharacterAnimID::MoveSpeed, 1);
        anim->SetFloat(CharacterAnimID::AttackSpeed, 1);
        anim->SetFloat(CharacterAnimID::SkillSpeed, 1);
    }

    currentEnergy = ToIntSaturated(RoundHalfToEven(MaxEnergy()));

    if (HealthSystem* health = healthSystem()) health->ReleaseImmortal();
    if (renderer_) SetHitBool(false);
    SetDirection(Direction::Down);
    ResetAnimatorToIdle(true);

    // Leaves the character deaf to its health system. Initialize subscribes again later; a caller
    // that runs this reset alone gets no death, hit or number handling until then.
    UnsubscribeHealthHandlers();
}

void Character::ResetAnimatorToIdle(bool hardReset) {
    engine::Animator* anim = animator();
    if (!anim) return;
    if (hardReset) {
        anim->Rebind();
        anim->Evaluate(0);
    }
    if (!idleStateName.empty() && anim->HasState(idleStateName)) {
        // Evaluating with zero time after Play applies the first idle pose at once rather than at
        // the animator's next update.
        anim->Play(idleStateName, 0);
        anim->Evaluate(0);
    }
}

void Character::StopRoutineHandle(engine::RoutineHandle& handle) {
    if (handle.IsRunning()) StopRoutine(handle);
    // Clearing the handle, even for a routine that already ended, leaves no stale reference to a
    // finished run.
    handle = {};
}

// ---- facing

void Character::SetDirection(Direction facing) {
    GridEntity::SetDirection(facing);
    if (engine::Transform* child = childTransform()) {
        engine::Vec3 scale = child->localScale();
        // Working from the absolute width makes repeated calls harmless: facing Right twice keeps
        // x at -1, and any other direction brings it back to 1.
        const float width = std::fabs(scale.x);
        scale.x = facing == Direction::Right ? -width : width;
        child->SetLocalScale(scale);
    }
    if (engine::Animator* anim = animator())
        anim->SetFloat(CharacterAnimID::Direction, static_cast<float>(static_cast<int>(facing)));
}

void Character::LookAtCharacter(const Character* character) {
    if (!character || !character->thisGrid() || !thisGrid()) return;
    const engine::Int2 other = character->thisGrid()->pos();
    const engine::Int2 own = thisGrid()->pos();
    // The row counts only when the columns are equal: from (2, 3), a character at (4, 9) gives
    // Right, and one at (2, 9) gives Up. On the same cell the facing stays as it was.
    if (other.x < own.x)
        SetDirection(Direction::Left);
    else if (other.x > own.x)
        SetDirection(Direction::Right);
    else if (other.y > own.y)
        SetDirection(Direction::Up);
    else if (other.y < own.y)
        SetDirection(Direction::Down);
}

// ---- death and damage

void Character::HandleDeath() {
    // A second death event in the same life stops here, so the sound, the log line and the freeing
    // of cells are not repeated. The reset clears the flag for the next life.
    if (isDie_) return;
    TryPlayDeathSound();
    ResetColorInstant();
    engine::Log::Info(gameObject().name(), "이(가) 사망했습니다.");
    isDie_ = true;
    // The flag is already set at this point, so anything that reacts to the freed cells sees the
    // character as dead.
    GridClear();
    if (engine::Animator* anim = animator()) anim->SetTrigger(CharacterAnimID::Die);
}

void Character::HandleDamaged(DamageInfo) {
    // Toggling every 0.1 s for 0.6 s, this restarts on each hit, so a new hit extends a running
    // blink. Damage numbers have their own handler and do not depend on this one.
    StartHitBlink(INVULNERABLE_DURATION_ON_HIT, HIT_BLINK_INTERVAL);
    TryPlayHitSound();
}

// ---- per frame

void Character::Update() {
    // Time only accumulates here; going back to Idle stops the count without clearing it.
    if (currentState_ != CharacterState::Idle) timeInCurrentAction_ += engine::Time::deltaTime();
}

engine::Routine Character::MyUpdate() {
    // The loop has no exit of its own and ends when its handle is stopped.
    while (true) {
        GameManager* flow = GameManager::TryGetInstance();
        // The manager is looked up on each pass, and without one the game counts as not paused. A
        // pause skips the refresh but keeps the loop alive, so speeds catch up within about 0.1 s
        // of game time after it ends.
        if (!flow || !flow->InGamePlayPauseCheck()) AnimationSpeedRefresh();
        co_await engine::WaitForSeconds(kRefreshInterval);
    }
}
