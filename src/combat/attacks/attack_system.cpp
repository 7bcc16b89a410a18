/*
 * Holds a character's attacks in three registries (timed, event and action) and turns a ready one
 * into hits. Initialize comes first: it stores the stat readers and the owner and fills the
 * registries. Timed and event attacks run GenerateAttack and restart their cooldown, while an
 * action request only records the attack and restarts its cooldown. GenerateAttack finds the
 * targets and hands each to an executor, an immediate attack or a trigger; OnTargetHit computes
 * and deals the damage and runs the hit effects. Attacks are matched by the address of their
 * AttackData, so an asset must outlive its registration.
 */
#include "combat/attacks/attack_system.h"

#include <algorithm>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_library.h"
#include "combat/attacks/attack_owner.h"
#include "combat/attacks/damage_formula.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/module_executor.h"
#include "combat/targeting/base_targeting_module.h"
#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/damage/i_damageable.h"
#include "world/grid/dir_util.h"
#include "world/grid/grid_entity.h"

namespace {

// The squared length under which a direction counts as none.
constexpr float kNoDirection = 0.0001f;

// Calling an empty std::function throws, so a stat without a reader counts as 0.
float Read(const std::function<float()>& reader) {
    return reader ? reader() : 0.0f;
}

// A uniform roll in 0..100, both ends reachable: chances and critical rates are percentages.
float PercentRoll() {
    return engine::Random::Range(0.0f, 100.0f);
}

}  // namespace

AttackSystem::AttackSystem() = default;
AttackSystem::~AttackSystem() = default;

// ---- set-up

void AttackSystem::Initialize(std::function<float()> getAttackDamage,
                              std::function<float()> getCriticalRate,
                              std::function<float()> getCriticalDamage, GridEntity& owner) {
    getAttackDamage_ = std::move(getAttackDamage);
    getCriticalRate_ = std::move(getCriticalRate);
    getCriticalDamage_ = std::move(getCriticalDamage);
    owner_ = &owner;
    // Registration skips attacks already present, so a second Initialize replaces the readers and
    // the owner but keeps existing instances with their cooldowns and bonuses.
    RegisterInitialAttacks(AttackType::Time, initTimeBasedAttacks, initTimeBasedAttackNames);
    RegisterInitialAttacks(AttackType::Event, initEventBasedAttacks, initEventBasedAttackNames);
    RegisterInitialAttacks(AttackType::Action, initActionBasedAttacks, initActionBasedAttackNames);
}

// The Character argument is not read; the owner is the GridEntity on this component's own object.
// When there is none, the method returns before it stores a reader or registers an attack.
void AttackSystem::Initialize(std::function<float()> getAttackDamage,
                              std::function<float()> getCriticalRate,
                              std::function<float()> getCriticalDamage, Character&) {
    GridEntity* self = GetComponent<GridEntity>();
    if (!self) {
        engine::Log::Error("[AttackSystem] '", gameObject().name(),
                           "' has no character on its object; its attacks have no owner");
        return;
    }
    Initialize(std::move(getAttackDamage), std::move(getCriticalRate), std::move(getCriticalDamage),
               *self);
}

// Takes direct pointers first, then names resolved through the current AttackLibrary, which must
// already hold its database. An attack given both ways is registered once. Null pointers are
// skipped silently, unknown names with a warning.
void AttackSystem::RegisterInitialAttacks(AttackType attackType,
                                          const std::vector<const AttackData*>& attacks,
                                          const std::vector<std::string>& names) {
    for (const AttackData* data : attacks)
        if (data) RegisterAttack(attackType, *data);
    for (const std::string& name : names) {
        if (const AttackData* data = AttackLibrary::Current().Find(name))
            RegisterAttack(attackType, *data);
        else
            engine::Log::Warning("[AttackSystem] '", gameObject().name(), "': unknown attack '",
                                 name, "' in its ", EnumName(attackType), " attacks");
    }
}

// A directly assigned template wins; otherwise the name is looked up on first use and the result
// kept, even when it is null.
const engine::ObjectTemplate* AttackSystem::AttackColliderTemplate() const {
    if (attackCollider) return attackCollider;
    if (!colliderLooked_ && !attackColliderName.empty()) {
        // Set before the result is known, so a missing template is searched for and warned about
        // once, not at every call. An empty name leaves the flag clear, so a name filled in later
        // is still looked up.
        colliderLooked_ = true;
        resolvedCollider_ = PrefabLibrary::Current().Find(attackColliderName);
        if (!resolvedCollider_)
            engine::Log::Warning("[AttackSystem] '", gameObject().name(),
                                 "': unknown attackCollider template '", attackColliderName, "'");
    }
    return resolvedCollider_;
}

// Resolves like the collider template, with a flag and a cached result of its own, so one failed
// lookup does not affect the other.
const engine::ObjectTemplate* AttackSystem::AttackModulerTemplate() const {
    if (attackModuler) return attackModuler;
    if (!modulerLooked_ && !attackModulerName.empty()) {
        modulerLooked_ = true;
        resolvedModuler_ = PrefabLibrary::Current().Find(attackModulerName);
        if (!resolvedModuler_)
            engine::Log::Warning("[AttackSystem] '", gameObject().name(),
                                 "': unknown attackModuler template '", attackModulerName, "'");
    }
    return resolvedModuler_;
}

// ---- owner

const IAttackOwner* AttackSystem::ownerInfo() const {
    // Gives null both for a missing owner and for one that does not implement IAttackOwner, so
    // callers have a single case to check.
    return dynamic_cast<const IAttackOwner*>(owner_.get());
}

bool AttackSystem::OwnerIsDead() const {
    const IAttackOwner* info = ownerInfo();
    return info && info->IsAttackOwnerDead();
}

// Compares addresses: another AttackData with equal contents is not the normal attack.
bool AttackSystem::IsPlayerNormalAttack(const AttackData& attackData) const {
    const IAttackOwner* info = ownerInfo();
    return info && info->IsPlayer() && info->PlayerNormalAttack() == &attackData;
}

engine::GameObject* AttackSystem::OwnerObject() const {
    GridEntity* entity = owner_.get();
    return entity ? &entity->gameObject() : nullptr;
}

// ---- registries

AttackSystem::Registry& AttackSystem::RegistryOf(AttackType attackType) {
    // Shares the switch of the const overload. The result is dereferenced unchecked, so callers
    // first make sure through that overload that the type has a registry.
    const Registry* registry = std::as_const(*this).RegistryOf(attackType);
    return *const_cast<Registry*>(registry);
}

const AttackSystem::Registry* AttackSystem::RegistryOf(AttackType attackType) const {
    switch (attackType) {
        case AttackType::Time:
            return &timeBasedAttacks_;
        case AttackType::Event:
            return &eventBasedAttacks_;
        case AttackType::Action:
            return &actionBasedAttacks_;
    }
    return nullptr;
}

// Returns a shared pointer, so the caller's instance stays valid even if a handler unregisters the
// attack meanwhile.
std::shared_ptr<AttackInstance> AttackSystem::FindInstance(AttackType attackType,
                                                           const AttackData& data) const {
    const Registry* registry = RegistryOf(attackType);
    if (!registry) return nullptr;
    for (const auto& [asset, instance] : *registry)
        if (asset == &data) return instance;
    return nullptr;
}

void AttackSystem::RegisterAttack(AttackType attackType, const AttackData& data) {
    // Values outside the three types have no registry.
    if (!std::as_const(*this).RegistryOf(attackType) || FindInstance(attackType, data)) return;
    // The check above works per type, so one asset can sit in several registries, each with an
    // instance that has its own cooldown and modifiers.
    RegistryOf(attackType).emplace_back(&data, std::make_shared<AttackInstance>(data));
}

void AttackSystem::UnRegisterAttack(AttackType attackType, const AttackData& data) {
    if (!std::as_const(*this).RegistryOf(attackType)) return;
    // Drops only the registry's share of the instance; whoever still holds it can go on using it.
    std::erase_if(RegistryOf(attackType),
                  [&data](const auto& entry) { return entry.first == &data; });
}

void AttackSystem::RegisterAttackModifier(const AttackData& data, AttackModifier modifier) {
    // Each registry that knows the asset has a separate instance, so the bonus goes to all of
    // them.
    for (AttackType type : {AttackType::Time, AttackType::Event, AttackType::Action})
        if (auto instance = FindInstance(type, data)) instance->AddModifier(modifier);
}

void AttackSystem::UnregisterModifiersBySource(const AttackData& data, const void* source) {
    if (auto instance = GetAttackInstance(data)) instance->RemoveModifierBySource(source);
}

// Searches Time, then Event, then Action; the first match wins when an asset is registered under
// several types. A miss logs a warning, so code that expects misses uses FindInstance.
std::shared_ptr<AttackInstance> AttackSystem::GetAttackInstance(const AttackData& data) const {
    for (AttackType type : {AttackType::Time, AttackType::Event, AttackType::Action})
        if (auto instance = FindInstance(type, data)) return instance;
    engine::Log::Warning("'", data.name,
                         "'에 해당하는 AttackInstance를 찾을 수 없습니다. 등록되지 않은 공격일 수 "
                         "있습니다.");
    return nullptr;
}

// Returns a copy in registration order, so the caller may register or unregister attacks while
// walking it.
std::vector<const AttackData*> AttackSystem::RegisteredAttacks(AttackType attackType) const {
    std::vector<const AttackData*> out;
    if (const Registry* registry = RegistryOf(attackType))
        for (const auto& entry : *registry)
            out.push_back(entry.first);
    return out;
}

// ---- firing

void AttackSystem::Update() {
    CheckTimeBasedAttacks();
}

void AttackSystem::CheckTimeBasedAttacks() {
    // A dead character's timers stop with it.
    if (OwnerIsDead()) return;
    const double now = engine::Time::time();
    // The ready instances are collected before any of them fires, because handlers and effects may
    // change timeBasedAttacks_ during the walk. The shared pointers keep an instance alive if it
    // is unregistered before its turn.
    std::vector<std::shared_ptr<AttackInstance>> ready;
    for (const auto& entry : timeBasedAttacks_)
        if (entry.second->IsReady(now)) ready.push_back(entry.second);
    for (const auto& instance : ready) {
        OnTimeBasedAttackTriggered.Invoke(*instance);
        GenerateAttack(*instance->Data, owner(), nullptr, nullptr);
        // The stamp is the time of this check, not the moment the cooldown ran out, so lateness is
        // not made up. With a cooldown of 2 and a last use at 10, a check at 12.5 fires and the
        // next shot comes at 14.5 or later.
        instance->LastAttackTime = now;
    }
}

// A request for an unregistered attack, or one still cooling down, is dropped without a message
// and is not queued.
void AttackSystem::RequestEventAttack(const AttackData& data) {
    auto instance = FindInstance(AttackType::Event, data);
    const double now = engine::Time::time();
    if (!instance || !instance->IsReady(now)) return;
    GenerateAttack(data, owner(), nullptr, nullptr);
    instance->LastAttackTime = now;
}

bool AttackSystem::RequestActionBasedAttack(const AttackData& data) {
    auto instance = FindInstance(AttackType::Action, data);
    const double now = engine::Time::time();
    if (!instance || !instance->IsReady(now)) return false;
    // Nothing is spawned here. The cooldown starts when the request is accepted, so a second
    // request within it returns false.
    currentActionAttack_ = &data;
    instance->LastAttackTime = now;
    return true;
}

// Only reports readiness: no cooldown starts until RequestActionBasedAttack accepts one of these.
std::vector<const AttackData*> AttackSystem::GetAvailableActionAttacks() const {
    const double now = engine::Time::time();
    std::vector<const AttackData*> out;
    for (const auto& [asset, instance] : actionBasedAttacks_)
        if (instance->IsReady(now)) out.push_back(asset);
    return out;
}

void AttackSystem::PerformAttack(const AttackData&) {}

void AttackSystem::GenerateAttack(const AttackData& data, GridEntity* originalGridEntity) {
    GenerateAttack(data, originalGridEntity, nullptr, nullptr);
}

// Uses the caller's targets when given, otherwise asks the attack's targeting module. Attacks with
// a behaviour module get an executor per target; the others strike an object at once or leave a
// trigger at a position.
void AttackSystem::GenerateAttack(const AttackData& attackData, GridEntity* originalGridEntity,
                                  const AttackModifier* dynamicModifier,
                                  const TargetingResult* targetingResult) {
    // Start effects come before targeting, so they run even when the attack then finds no target.
    ApplyEffects(attackData.onStartEffects, nullptr);

    // Declared at this level because targetingResult points into it until the end of the method.
    std::optional<TargetingResult> found;
    if (!targetingResult) {
        if (!attackData.targetingModule) return;
        GridEntity* self = owner();
        // The owner's facing; no direction while it stands on no cell.
        engine::Vec3 facing = self && self->thisGrid()
                                  ? DirUtil::DirectionToVector3(self->direction())
                                  : engine::Vec3::Zero();
        TargetingContext context(self ? &self->transform() : nullptr,
                                 originalGridEntity ? &originalGridEntity->transform() : nullptr,
                                 facing);
        found = attackData.targetingModule->FindTargets(context);
        if (!found) return;
        targetingResult = &*found;
    }

    const bool moving = attackData.behaviorModule != nullptr;
    if (targetingResult->Type == TargettingType::Object) {
        for (GridEntity* entity : targetingResult->Targets) {
            if (!entity) continue;
            engine::Transform& target = entity->transform();
            // An object target is passed as a transform as well as its current position; for the
            // bare positions below the transform is null.
            if (moving)
                CreateModuleExecutor(attackData, originalGridEntity, &target, target.position(),
                                     dynamicModifier);
            else
                ExecuteImmediateAttack(attackData, &target, target.position(), dynamicModifier);
        }
        return;
    }
    for (engine::Vec3 position : targetingResult->Positions) {
        if (moving)
            CreateModuleExecutor(attackData, originalGridEntity, nullptr, position,
                                 dynamicModifier);
        else
            GenerateAttackTrigger(attackData, position, ResolveIncomingDirection(position, nullptr),
                                  dynamicModifier);
    }
}

// Runs effects outside a hit. Without a target the owner becomes the target and the direction is
// zero; without an owner the position is that of this component.
void AttackSystem::ApplyEffects(const std::vector<EffectInfo>& effects,
                                engine::GameObject* target) {
    engine::GameObject* ownerObject = OwnerObject();
    const engine::Vec3 ownerPosition =
        ownerObject ? ownerObject->transform().position() : transform().position();
    for (const EffectInfo& entry : effects) {
        // An effect with rate 30 runs on rolls below 30. The comparison is strict, so a rate of 0
        // never runs, even on a roll of exactly 0.
        if (!(entry.effectRate > PercentRoll()) || !entry.effectData) continue;
        EffectContext context;
        context.CasterObject = ownerObject;
        context.TargetObject = target ? target : ownerObject;
        context.effectPosition = ownerPosition;
        // Not normalized, unlike the direction in OnTargetHit: an owner at x = 1 and a target at x
        // = 4 give a length of 3.
        context.inComingDirection =
            target ? target->transform().position() - ownerPosition : engine::Vec3::Zero();
        // A borrowed pointer that the effect entry still owns.
        context.targetingData = entry.targetingData.get();
        entry.effectData->Execute(context);
    }
}

// ---- hits

DamageInfo AttackSystem::CreateDamageInfo(IDamageable& target, const AttackInstance& attackInstance,
                                          const AttackModifier* dynamicModifier) {
    // The stats are read anew for each hit, so a change to the owner's values counts from the next
    // hit on.
    AttackerStats stats{Read(getAttackDamage_), Read(getCriticalRate_), Read(getCriticalDamage_)};
    DamageRoll roll = ComputeDamage(stats, attackInstance, PercentRoll(), dynamicModifier);
    DamageInfo info;
    info.DamageAmount = roll.amount;
    info.Attacker = &gameObject();
    // Null when the damaged object carries no GridEntity, so users of Target must check it.
    info.Target = target.gameObject().GetComponent<GridEntity>();
    info.IsCritical = roll.critical;
    info.HitPoint = target.transform().position();
    return info;
}

// Resolves one hit in a fixed order: roll the damage, settle direction and hit point, use up
// one-time modifiers, deal the damage, raise the delegates, then run the hit effects.
void AttackSystem::OnTargetHit(IDamageable& target, const AttackData& attackData,
                               engine::Vec3 incomingDirection, engine::Vec3 hitPoint,
                               const AttackModifier* dynamicModifier) {
    std::shared_ptr<AttackInstance> instance = GetAttackInstance(attackData);
    // An attack no registry holds still hits, without bonuses or one-time modifiers.
    if (!instance) instance = std::make_shared<AttackInstance>(attackData);
    DamageInfo info = CreateDamageInfo(target, *instance, dynamicModifier);

    GridEntity* self = owner();
    engine::Vec3 direction = incomingDirection;
    // Falls back in steps: the given direction, then the line from owner to target, then the x
    // axis when both stand on the same spot or there is no owner. The limit is a squared length,
    // so anything shorter than 0.01 counts as no direction.
    if (direction.SqrMagnitude() < kNoDirection && self)
        direction = (target.transform().position() - self->transform().position()).Normalized();
    if (direction.SqrMagnitude() < kNoDirection) direction = {1, 0, 0};
    direction = direction.Normalized();

    // A zero vector stands for no hit point given, and the target's position takes its place.
    if (hitPoint.SqrMagnitude() < 0.00001f * 0.00001f) hitPoint = target.transform().position();

    bool destroyWall = false;
    bool critical = info.IsCritical;
    // Walked over a copy: an onCriticalHit handler may add modifiers for the next hit.
    const std::vector<AttackModifier> pending = instance->oneTimeActionModifiers;
    std::vector<AttackModifier> consumed;
    // Only these two kinds are used up; other kinds stay in the list.
    for (const AttackModifier& modifier : pending) {
        if (modifier.Type == BonusType::DestroyWall) {
            destroyWall = true;
            consumed.push_back(modifier);
        } else if (modifier.Type == BonusType::OnetimeCritical) {
            onCriticalHit.Invoke(target);
            critical = true;
            consumed.push_back(modifier);
        }
    }
    // Removal goes by equality, one entry per consumed modifier, so two equal modifiers take out
    // two entries and one added by a handler meanwhile is left for the next hit.
    for (const AttackModifier& modifier : consumed)
        instance->RemoveOneTimeModifier(modifier);

    info.HitPoint = hitPoint;
    info.IncomingDirection = direction;
    info.DestroyWall = destroyWall;
    info.IsCritical = critical;
    info.IsPlayerNormalAttack = IsPlayerNormalAttack(attackData);

    // The info must be complete by now, since the target and then the delegates' handlers receive
    // it.
    target.TakeDamage(info);
    onAttackHit.Invoke(target, info);
    if (IsPlayerNormalAttack(*instance->Data)) onNormalAttackHit.Invoke(target, info);

    engine::GameObject* ownerObject = OwnerObject();
    for (const EffectInfo& entry : attackData.onHitEffects) {
        // OnHit effects also run on critical hits, while OnCriticalHit effects need a critical,
        // whether rolled or from a one-time modifier. The chance is rolled only for effects whose
        // trigger matches.
        bool triggered = entry.triggerType == EffectTriggerType::OnHit ||
                         (entry.triggerType == EffectTriggerType::OnCriticalHit && critical);
        if (!triggered || !(entry.effectRate > PercentRoll()) || !entry.effectData) continue;
        EffectContext context;
        context.CasterObject = ownerObject;
        context.TargetObject = &target.gameObject();
        context.effectPosition = hitPoint;
        context.inComingDirection = direction;
        context.targetingData = entry.targetingData.get();
        entry.effectData->Execute(context);
    }
}
