#pragma once

#include <cstdint>

#include "core/data/enum_names.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_entity.h"

// A walk-over trap that a character sets off by entering or leaving its cell. The kinds
// say what a trigger does; a trigger neither disarms the trap nor stops later triggers.
class Trap : public GridCover {
  public:
    // Read as flags: 1 on enter, 2 on leave.
    enum class TriggerCondition : int { None = 0, OnEnter = 1, OnLeave = 2, Both = 3 };

    TriggerCondition triggerCondition = TriggerCondition::OnEnter;
    bool startsArmed = true;
    TESSERA_FIELDS(triggerCondition, startsArmed)

    Trap() { sortOder = SortingOrder::UnderFeature; }

    bool IsArmed() const { return isArmed_; }
    bool HasBeenTriggered() const { return hasBeenTriggered_; }

    void OnCharacterEnter(Character* character) override;
    void OnCharacterLeave(Character* character) override;
    // Sets the trap off whatever its trigger condition says.
    void TryTrigger(Character* character);
    void Arm();
    void Disarm();
    void ResetTrap(bool rearm);

    virtual bool CanTrigger(Character* character) const { return isArmed_ && character; }
    virtual void OnArmed() {}
    virtual void OnDisarmed() {}
    virtual void OnTrapTriggered(Character* character) = 0;

  protected:
    void Awake() override;

  private:
    bool HasFlag(TriggerCondition flag) const {
        return (static_cast<int>(triggerCondition) & static_cast<int>(flag)) != 0;
    }

    bool isArmed_ = false;
    bool hasBeenTriggered_ = false;
};

template <>
struct EnumNames<Trap::TriggerCondition> {
    static constexpr std::string_view typeName = "TriggerCondition";
    static constexpr std::array entries = {
        std::pair{Trap::TriggerCondition::None, std::string_view("None")},
        std::pair{Trap::TriggerCondition::OnEnter, std::string_view("OnEnter")},
        std::pair{Trap::TriggerCondition::OnLeave, std::string_view("OnLeave")},
        std::pair{Trap::TriggerCondition::Both, std::string_view("Both")},
    };
};

// A trap that holds its cell as the main occupant and fires on a cooldown while active. A
// kind that cannot fire yet (CanFire false) is asked again every frame.
class InstalledTrap : public GridEntity {
  public:
    bool startActive = true;
    bool blocksMovement = true;
    float fireCooldown = 1.5f;
    TESSERA_FIELDS(startActive, blocksMovement, fireCooldown)

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active) { isActive_ = active; }
    float CooldownRemaining() const { return cooldownRemaining_; }
    void SetCooldownRemaining(float seconds) { cooldownRemaining_ = seconds; }
    float FireCooldown() const { return fireCooldown; }

    bool Initialize(Grid* newGrid) override;
    bool GridClear() override;
    bool BlocksMovement(MovementType) const override { return blocksMovement; }

    void SetActive(bool active);
    // Fires now, while active, and starts the cooldown anew.
    void ForceFire();
    // Fires now whatever the state.
    void PerformFire();
    void ResetCooldown() { cooldownRemaining_ = 0; }

    virtual void Tick();
    virtual bool CanFire() const { return true; }
    virtual void OnTrapInstalled(Grid*) {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnFired() {}
    virtual void OnTrapRemoved() {}
    virtual void Fire() = 0;

  protected:
    void Update() override { Tick(); }

  private:
    bool isActive_ = false;
    float cooldownRemaining_ = 0;
};
