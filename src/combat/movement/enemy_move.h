#pragma once

#include "combat/movement/character_move.h"
#include "engine/core/object.h"

// An enemy's mover: the base mover, keeping the enemy it carries. The enemy's own cell
// bookkeeping (its footprint) lives in the enemy, which the mover reaches through the
// character's virtual operations.
class EnemyMove : public CharacterMove {
  public:
    // The character on the same object, cached at set-up; the enemy class narrows it.
    Character* enemy() const { return enemy_.get(); }

  protected:
    void Awake() override;

  private:
    engine::Ref<Character> enemy_;
};
