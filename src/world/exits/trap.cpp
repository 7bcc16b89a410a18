/*
 * Runs two kinds of trap: one set off by characters' steps, one firing from its frame tick.
 * Subclasses supply the effects through hooks, called after the base state has changed.
 */
#include "world/exits/trap.h"

#include <algorithm>

#include "engine/core/time.h"

// ---- Trap

void Trap::Awake() {
    GridCover::Awake();
    // Set directly, so starting armed does not call OnArmed.
    isArmed_ = startsArmed;
}

void Trap::OnCharacterEnter(Character* character) {
    if (HasFlag(TriggerCondition::OnEnter)) TryTrigger(character);
}

void Trap::OnCharacterLeave(Character* character) {
    if (HasFlag(TriggerCondition::OnLeave)) TryTrigger(character);
}

void Trap::TryTrigger(Character* character) {
    if (!CanTrigger(character)) return;
    hasBeenTriggered_ = true;
    OnTrapTriggered(character);
}

void Trap::Arm() {
    if (isArmed_) return;
    isArmed_ = true;
    OnArmed();
}

void Trap::Disarm() {
    if (!isArmed_) return;
    isArmed_ = false;
    OnDisarmed();
}

void Trap::ResetTrap(bool rearm) {
    hasBeenTriggered_ = false;
    if (rearm) Arm();
}

// ---- InstalledTrap

bool InstalledTrap::Initialize(Grid* newGrid) {
    if (!GridEntity::Initialize(newGrid)) return false;
    if (startActive != isActive_) SetActive(startActive);
    OnTrapInstalled(newGrid);
    return true;
}

bool InstalledTrap::GridClear() {
    // The hook runs before the base class clears the cell.
    OnTrapRemoved();
    return GridEntity::GridClear();
}

void InstalledTrap::SetActive(bool active) {
    if (active == isActive_) return;
    isActive_ = active;
    cooldownRemaining_ = 0;
    if (active)
        OnActivated();
    else
        OnDeactivated();
}

void InstalledTrap::ForceFire() {
    if (!isActive_) return;
    cooldownRemaining_ = 0;
    PerformFire();
}

void InstalledTrap::PerformFire() {
    Fire();
    // Set after Fire, so a cooldown Fire sets itself is overwritten; a negative field counts as
    // zero.
    cooldownRemaining_ = std::max(0.0f, fireCooldown);
    OnFired();
}

void InstalledTrap::Tick() {
    if (!isActive_) return;
    if (cooldownRemaining_ > 0) {
        // The tick that uses up the cooldown does not fire: with 1.5 s and 0.5 s frames, three
        // ticks count down and the fourth fires.
        cooldownRemaining_ -= engine::Time::deltaTime();
        return;
    }
    if (CanFire()) PerformFire();
}
