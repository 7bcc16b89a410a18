/*
 * Keeps health and shield as whole numbers and reports their changes through delegates. A hit runs
 * down a fixed chain: dead or immortal, same side, block roll, shield, health, then the notices
 * and the death check. The maximum is not stored but asked of its provider at each use, so a
 * changed stat counts at once. Initialize has to come before the first hit or heal, because health
 * starts at 0 and both are ignored there.
 */
#include "combat/health/health_system.h"

#include <algorithm>
#include <cmath>

#include "combat/health/i_attacker.h"
#include "combat/stats/stat_rounding.h"
#include "core/data/effect.h"
#include "core/data/effect_category.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/transform.h"
#include "engine/util/random.h"

namespace {

// Truncated toward zero, as the providers' floats become counts.
int Truncate(float value) {
    return ToIntSaturated(std::trunc(value));
}

}  // namespace

void HealthSystem::Initialize(std::function<float()> getMaxHp,
                              std::function<float()> getDefenceChance,
                              std::function<float()> initialShield) {
    getMaxHp_ = std::move(getMaxHp);
    getDefenceChance_ = std::move(getDefenceChance);
    // The provider must be stored by now, since MaxHp reads it; before that it would give 1.
    currentHp_ = MaxHp();
    float shield = initialShield ? initialShield() : 0.0f;
    currentShield_ = std::max(0, ToIntSaturated(std::floor(shield)));
    OnHealthChanged.Invoke(currentHp_, currentHp_, MaxHp());
    OnShieldChanged.Invoke(currentShield_);
}

int HealthSystem::MaxHp() const {
    int maxHp = getMaxHp_ ? Truncate(getMaxHp_()) : 1;
    return std::max(1, maxHp);
}

engine::Transform& HealthSystem::DamageNumberAnchor() const {
    if (engine::GameObject* anchor = damageNumberAnchor_.get()) return anchor->transform();
    return transform();
}

// Exactly 1 stays 1 and means certain, while 1.5 is taken as a percentage and gives 0.015; 25
// gives 0.25 and 250 is capped at 1. NaN fails both comparisons and gives 0.
float HealthSystem::NormalizeChance(float raw) {
    if (raw > 1) return std::clamp(raw * 0.01f, 0.0f, 1.0f);
    return raw > 0 ? raw : 0.0f;
}

void HealthSystem::TakeDamage(DamageInfo info) {
    if (currentHp_ <= 0 || IsImmortal()) return;

    // A hit whose attacker is gone, or carries no IAttacker, has no side and goes on. A Neutral
    // target takes hits from every side, its own included.
    if (engine::GameObject* attacker = info.Attacker.get()) {
        if (IAttacker* source = attacker->GetComponent<IAttacker>()) {
            if (faction != Faction::Neutral && faction == source->GetFaction()) return;
        }
    }

    float chance = getDefenceChance_ ? NormalizeChance(getDefenceChance_()) : 0.0f;
    // Strictly greater, so a chance of 0 does not block even on a roll of 0.
    if (chance > engine::Random::Value()) {
        ShowBlockEffect();
        OnBlocked.Invoke(info);
        return;
    }

    int absorbed = std::min(info.DamageAmount, currentShield_);
    // The absorbed amount is fixed before the hook runs, so the hook changes only the shield's
    // loss. A hit of 10 on a shield of 6 absorbs 6 and leaves 4 for health; if the hook answers 3,
    // the shield keeps 3 and health still loses 4.
    int removed = absorbed;
    if (absorbed > 0) {
        if (!OnShieldTakingDamage.empty()) removed = OnShieldTakingDamage.Invoke(absorbed).value();
        if (removed > 0) {
            currentShield_ -= removed;
            OnShieldChanged.Invoke(currentShield_);
        }
    }

    int part = info.DamageAmount - absorbed;
    if (part > 0) {
        currentHp_ = std::max(0, currentHp_ - part);
        OnHealthChanged.Invoke(currentHp_, currentHp_ + part, MaxHp());
    }

    info.DamageToShield = removed;
    info.DamageToHealth = part;
    OnDamaged.Invoke(info);

    // Read again after OnDamaged, whose handlers may have restored health through
    // SetCurrentHealth; then no death follows.
    if (currentHp_ > 0) return;
    // Without a handler the result is empty and counts as no veto. A veto only skips OnDied:
    // health stays at 0 unless the handler sets it.
    if (OnFatalDamage.Invoke(info).value_or(false)) return;
    OnDied.Invoke();
}

void HealthSystem::ShowBlockEffect() {
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (!pools) return;
    pools->Get<Effect>(kBlockEffectId, transform().position(), 0.0f, EffectCategory::Player);
}

void HealthSystem::Heal(int healAmount) {
    if (currentHp_ <= 0) return;
    currentHp_ = std::min(currentHp_ + healAmount, MaxHp());
    OnHealthChanged.Invoke(currentHp_, currentHp_ - healAmount, MaxHp());
}

void HealthSystem::AddShield(int amount) {
    if (amount == 0 || currentHp_ <= 0) return;
    if (amount > 0 && !OnShieldRestoring.empty()) amount = OnShieldRestoring.Invoke(amount).value();
    currentShield_ = std::max(0, currentShield_ + amount);
    OnShieldChanged.Invoke(currentShield_);
}

void HealthSystem::SetCurrentHealth(float hp, float shield) {
    float maxHp = static_cast<float>(MaxHp());
    // NaN would pass through clamp unchanged, so it is turned into 0 first.
    currentHp_ = Truncate(std::isnan(hp) ? 0.0f : std::clamp(hp, 0.0f, maxHp));
    currentShield_ = std::max(0, Truncate(shield));
    OnHealthChanged.Invoke(currentHp_, currentHp_, MaxHp());
    OnShieldChanged.Invoke(currentShield_);
}

void HealthSystem::ApplyImmortal(float duration) {
    // A spell stopped from outside never reaches its own clean-up, so its dead entry is swept out
    // here.
    std::erase_if(immortalRoutines_, [](const auto& entry) { return !entry.second.IsRunning(); });
    uint64_t spell = nextSpell_++;
    engine::RoutineHandle handle = StartRoutine(ImmortalRoutine(duration, spell));
    // A routine that is already over would have no later step to remove its entry, so it is not
    // listed.
    if (handle.IsRunning()) immortalRoutines_.emplace_back(spell, handle);
}

engine::Routine HealthSystem::ImmortalRoutine(float duration, uint64_t spell) {
    co_await engine::WaitForSeconds(duration);
    // Removes its entry by number, so overlapping spells of equal length stay apart.
    std::erase_if(immortalRoutines_, [spell](const auto& entry) { return entry.first == spell; });
}

int HealthSystem::immortalRequestCount() const {
    return static_cast<int>(
        std::count_if(immortalRoutines_.begin(), immortalRoutines_.end(),
                      [](const auto& entry) { return entry.second.IsRunning(); }));
}

void HealthSystem::ReleaseImmortal() {
    for (auto& [spell, handle] : immortalRoutines_)
        handle.Stop();
    immortalRoutines_.clear();
}
