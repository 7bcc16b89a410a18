#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "world/damage/i_damageable.h"
#include "world/features/interactable.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_types.h"

namespace engine {
class SpriteRenderer;
}
class GridAttachment;
class RoomController;

// A fixed object holding one cell of a room as its main occupant: walls, pots, chests,
// altars, the camp fire. How it meets movers and hits is its break type; its durability is
// counted in hits, whatever their damage. The breaking and opening kinds extend it.
class GridFeature : public GridEntity, public IDamageable {
  public:
    // The square that hits meet on a feature that takes them and brings no collider of its
    // own, as wide as a character's.
    static constexpr engine::Vec2 kHitBodySize{0.8f, 0.8f};

    BreakType breakType = BreakType::UnBreakable;
    SortingOrder sortOder = SortingOrder::Feature;
    Faction thisFaction = Faction::Neutral;
    int maxDurability = 1;
    int currentDurability = 1;
    // (current, max) after every change of currentDurability.
    engine::Delegate<void(int current, int max)> OnDurabilityChanged;
    // Raised once per break, after the cell is freed and before the object goes: what
    // reacts to a break (structural links) listens here rather than to the object's end,
    // which also comes when a room is torn down.
    engine::Delegate<void(GridFeature& broken)> OnBroken;
    std::vector<engine::Ref<GridAttachment>> attachments;
    bool isHittable = true;
    bool isBeingDestroyed = false;

    TESSERA_FIELDS(breakType, thisFaction, maxDurability)

    virtual BreakType featureBreakType() const { return breakType; }
    std::optional<BreakType> FeatureBreakType() const final { return featureBreakType(); }

    bool Initialize(Grid* newGrid) override;
    bool BlocksMovement(MovementType moveType) const override;

    // Every accepted hit takes exactly one point of durability; at 0 the feature breaks.
    void TakeDamage(DamageInfo info) override;
    // Once: attachments go, the cell is freed, the feature stops taking hits, OnBroken is
    // raised and the object leaves: back to its pool when it came from one, else destroyed.
    // Overrides add their sound, effect and drop, then call this last.
    virtual void BreakObstacle();

    virtual void SetSortOrder() { sortOder = SortingOrder::Feature; }
    virtual void UpdateSortingOrder();

    void RegisterAttachment(GridAttachment* attachment);
    void UnregisterAttachment(GridAttachment* attachment);

    // IDamageable
    bool IsHittable() const override { return isHittable; }
    bool IsImmortal() const override { return false; }
    float CurrentDurability() const override { return static_cast<float>(currentDurability); }
    float MaxDurability() const override { return static_cast<float>(maxDurability); }
    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    Faction GetFaction() const override { return thisFaction; }

    engine::SpriteRenderer* thisRenderer() const { return thisRenderer_; }
    // The room above the feature: the nearest RoomController among its ancestors.
    RoomController* OwningRoom() const;

  protected:
    void Awake() override;
    // A pooled feature comes back for another room: whole again, hittable, unbroken.
    void OnEnable() override;
    void SetDurability(int current);

  private:
    engine::SpriteRenderer* thisRenderer_ = nullptr;
};

// A blessing altar's cell object: a talk reaches the altar's logic on its object while it
// offers a blessing.
class Alter : public GridFeature, public IInteractable {
  public:
    Alter() { breakType = BreakType::Interact; }
    void Interact(Player& player) override;
};

// The altar where the board is rearranged: every talk opens the rearrangement popup.
class BingoRearrangeAltar : public GridFeature, public IInteractable {
  public:
    BingoRearrangeAltar() { breakType = BreakType::Interact; }
    void Interact(Player& player) override;
    bool isInteractable() const { return isInteractable_; }

  private:
    bool isInteractable_ = true;
};
