#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/attacks/attack_enums.h"
#include "combat/attacks/attack_modifier.h"
#include "combat/character/character_attacks.h"
#include "combat/health/i_attacker.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "world/damage/faction.h"

namespace engine {
class ObjectTemplate;
class Transform;
}  // namespace engine
class AttackInstance;
class IAttackOwner;
class ModuleExecutor;
struct EffectInfo;

// The attacks of one character: three registries by AttackType with their cooldowns and
// bonuses, the dispatch of an attack to its targeting and its hit triggers or attack objects,
// and the damage of each hit with its critical roll. Sits on the character's own object.
//
// Cooldown rule: an instance is ready when now - LastAttackTime >= (cooldown - cooldown
// bonus) x (1 - percent cooldown bonus), in game (scaled) seconds. Firing or accepting an
// attack stamps now. The character's Cooldown stat takes no part.
//
// A hit travels: a trigger touches a target of another side, OnTargetHit builds the hit
// (CreateDamageInfo), spends the one-time modifiers, the target takes it, then onAttackHit,
// onNormalAttackHit (player's normal attack) and the on-hit effects run, whether or not the
// target took damage. Delegates run synchronously in subscription order; a handler may fire
// further attacks from inside.
//
// Template files name it:
//
//   { "type": "AttackSystem", "faction": "Enemy", "attackCollider": "Attack_HitTrigger",
//     "attackModuler": "Attack_Projectile", "initActionBasedAttacks": ["Slime_Bite"] }
//
// Template names are looked up in PrefabLibrary::Current() and attack names in
// AttackLibrary::Current() when first needed. Without a hit-trigger or attack-object
// template a plain object with the needed components is built instead.
class AttackSystem : public engine::Component, public IAttacker, public ICharacterAttacks {
  public:
    AttackSystem();
    ~AttackSystem() override;

    // ---- editor data
    const engine::ObjectTemplate* attackCollider = nullptr;
    const engine::ObjectTemplate* attackModuler = nullptr;
    std::vector<const AttackData*> initTimeBasedAttacks;
    std::vector<const AttackData*> initEventBasedAttacks;
    std::vector<const AttackData*> initActionBasedAttacks;
    // The same by name, from template files.
    std::string attackColliderName;
    std::string attackModulerName;
    std::vector<std::string> initTimeBasedAttackNames;
    std::vector<std::string> initEventBasedAttackNames;
    std::vector<std::string> initActionBasedAttackNames;
    // The side of the attacks; enemies set Enemy when initialized.
    Faction faction = Faction::Player;

    template <class V>
    void Fields(V& v) {
        v("faction", faction);
        v("attackCollider", attackColliderName);
        v("attackModuler", attackModulerName);
        v("initTimeBasedAttacks", initTimeBasedAttackNames);
        v("initEventBasedAttacks", initEventBasedAttackNames);
        v("initActionBasedAttacks", initActionBasedAttackNames);
    }

    // ---- delegates: subscribers add and remove their own handlers
    engine::Delegate<void(IDamageable& target, DamageInfo info)> onAttackHit;
    engine::Delegate<void(IDamageable& target, DamageInfo info)> onNormalAttackHit;
    // Raised when the player's skill action begins (the controller passes it as the skill's
    // start callback); blessing effects listen.
    engine::Delegate<void()> onActiveSkillComplete;
    engine::Delegate<void(IDamageable& target)> onCriticalHit;
    // The instance is null for an attack no registry holds.
    engine::Delegate<void(AttackInstance* instance, ModuleExecutor& executor)> OnModuleSpawned;
    engine::Delegate<void(AttackInstance& instance)> OnTimeBasedAttackTriggered;

    // ---- set-up
    // Stores the readers and the owner, then registers the editor-set attacks as Time, Event
    // and Action, in that order. Assets already registered keep their instances, stamps and
    // modifiers, so a pooled character initialized again loses nothing.
    void Initialize(std::function<float()> getAttackDamage, std::function<float()> getCriticalRate,
                    std::function<float()> getCriticalDamage, GridEntity& owner) override;
    // The character's form: the character is the grid entity on this object (a character
    // finds its attack system on its own object).
    void Initialize(std::function<float()> getAttackDamage, std::function<float()> getCriticalRate,
                    std::function<float()> getCriticalDamage, Character& owner) override;

    // ---- registries
    // Adds an instance unless the asset is already in that registry; the same asset may sit
    // in several registries, each with its own instance.
    void RegisterAttack(AttackType attackType, const AttackData& data);
    void UnRegisterAttack(AttackType attackType, const AttackData& data);
    // Adds the modifier to the asset's instance in every registry that holds it.
    void RegisterAttackModifier(const AttackData& data, AttackModifier modifier);
    // Removes the source's modifiers from the instance GetAttackInstance finds.
    void UnregisterModifiersBySource(const AttackData& data, const void* source);
    // From the time, event and action registries in that order; null with a warning when
    // none holds the asset.
    std::shared_ptr<AttackInstance> GetAttackInstance(const AttackData& data) const;
    // The instance in one registry; null (no warning) when absent.
    std::shared_ptr<AttackInstance> FindInstance(AttackType attackType,
                                                 const AttackData& data) const;
    // The registered assets of one registry, in registration order.
    std::vector<const AttackData*> RegisteredAttacks(AttackType attackType) const;

    // ---- firing
    // A registered event attack fires when ready.
    void RequestEventAttack(const AttackData& data);
    // A registered, ready action attack becomes the pending one and its cooldown starts;
    // false otherwise.
    bool RequestActionBasedAttack(const AttackData& data) override;
    // Every ready action attack, in registry order.
    std::vector<const AttackData*> GetAvailableActionAttacks() const;
    const AttackData* currentActionAttack() const override { return currentActionAttack_; }
    void ClearCurrentActionAttack() override { currentActionAttack_ = nullptr; }
    // Does nothing; attack actions call it as they begin.
    void PerformAttack(const AttackData& attackData) override;

    // Runs the start effects, finds the targets (unless a result is given) and launches one
    // trigger or attack object per entity or position. Nothing is launched when the
    // targeting finds nothing. `dynamicModifier` (may be null) travels with this launch's
    // triggers and attack objects, and its bonus is added to the instance's for their hits
    // only.
    void GenerateAttack(const AttackData& attackData, GridEntity* originalGridEntity,
                        const AttackModifier* dynamicModifier,
                        const TargetingResult* targetingResult) override;
    void GenerateAttack(const AttackData& data, GridEntity* originalGridEntity) override;
    // Runs each entry whose rate beats a roll in 0..100, whatever its trigger type, from the
    // owner toward `target` (may be null).
    void ApplyEffects(const std::vector<EffectInfo>& effects, engine::GameObject* target);

    // ---- hits
    DamageInfo CreateDamageInfo(IDamageable& target, const AttackInstance& attackInstance,
                                const AttackModifier* dynamicModifier = nullptr) override;
    void OnTargetHit(IDamageable& target, const AttackData& attackData,
                     engine::Vec3 incomingDirection, engine::Vec3 hitPoint,
                     const AttackModifier* dynamicModifier = nullptr) override;

    // ---- triggers and attack objects
    void GenerateAttackTrigger(const AttackData& attackData, engine::Vec3 targetPosition,
                               engine::Vec3 incomingDirection,
                               const AttackModifier* dynamicModifier = nullptr) override;
    void ExecuteImmediateAttack(const AttackData& attackData, engine::Transform* targetTransform,
                                engine::Vec3 targetPosition,
                                const AttackModifier* dynamicModifier = nullptr);
    // Toward the target transform, else toward the target position, from the owner; (1, 0, 0)
    // when neither is apart from the owner.
    engine::Vec3 ResolveIncomingDirection(engine::Vec3 targetPosition,
                                          engine::Transform* targetTransform) const;
    void CreateModuleExecutor(const AttackData& attackData, GridEntity* originalGridEntity,
                              engine::Transform* targetTransform, engine::Vec3 targetPosition,
                              const AttackModifier* dynamicModifier = nullptr);
    void SpawnAttackEffect(const AttackData& attackData, engine::Vec3 centerPosition);

    // ---- side and owner
    void ChangeFaction(Faction fac) { faction = fac; }
    Faction GetFaction() const override { return faction; }
    engine::GameObject* AttackerObject() const override { return &gameObject(); }
    // The character the attacks belong to; null before Initialize or once it is gone.
    GridEntity* owner() const { return owner_.get(); }

    // The templates in use, resolving names on first use; null when none is set.
    const engine::ObjectTemplate* AttackColliderTemplate() const;
    const engine::ObjectTemplate* AttackModulerTemplate() const;

  protected:
    // Fires the ready time attacks.
    void Update() override;

  private:
    using Registry = std::vector<std::pair<const AttackData*, std::shared_ptr<AttackInstance>>>;

    Registry& RegistryOf(AttackType attackType);
    const Registry* RegistryOf(AttackType attackType) const;
    void CheckTimeBasedAttacks();
    void RegisterInitialAttacks(AttackType attackType,
                                const std::vector<const AttackData*>& attacks,
                                const std::vector<std::string>& names);
    const IAttackOwner* ownerInfo() const;
    bool OwnerIsDead() const;
    bool IsPlayerNormalAttack(const AttackData& attackData) const;
    engine::GameObject* OwnerObject() const;

    engine::Ref<GridEntity> owner_;
    std::function<float()> getAttackDamage_;
    std::function<float()> getCriticalRate_;
    std::function<float()> getCriticalDamage_;
    const AttackData* currentActionAttack_ = nullptr;
    Registry timeBasedAttacks_;
    Registry eventBasedAttacks_;
    Registry actionBasedAttacks_;
    mutable const engine::ObjectTemplate* resolvedCollider_ = nullptr;
    mutable const engine::ObjectTemplate* resolvedModuler_ = nullptr;
    mutable bool colliderLooked_ = false;
    mutable bool modulerLooked_ = false;
};
