#pragma once

#include "combat/stats/stat_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/trigger_listener2d.h"

class AttributeSystem;
class Player;

// The bound heart's bonus: a Percent of Attack on its owner for as long as the owner's
// collider (its object tagged "Player") overlaps the heart's trigger. Pooled with the heart,
// so it is rebound to the current player at every use.
//
// Template files name it without fields: { "type": "BoundHeartController" }.
class BoundHeartController : public engine::Component, public engine::TriggerListener2D {
  public:
    void Initialize(Player& owner);
    // The bonus, and the heart's scale (newScale, newScale, 1); an active bonus is replaced.
    void UpdateStats(float newAttackBonus, float newScale);
    // Takes an active bonus off the owner.
    void CleanUp();

    bool isBuffActive() const { return isBuffActive_; }
    float attackBonus() const { return attackBonus_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    bool IsOwner(const engine::Collider2D& other) const;

    engine::Ref<Player> ownerPlayer_;
    engine::Ref<AttributeSystem> playerAttributeSystem_;
    float attackBonus_ = 0;
    bool isBuffActive_ = false;
    // The bonus's source: this component, which lives as long as the pooled heart.
    StatSource BuffSource() const { return StatSource(this); }
};
