#pragma once

#include <vector>

#include "combat/character/character.h"
#include "core/data/enemy_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "world/damage/faction.h"
#include "world/room/character_spawn_data.h"
#include "world/room/room_enemy.h"

class EnemyData;
class HpBarBehaviour;
class StateMachine;

// A monster on the cells of a fighting room: a character whose actions its AI state machine
// chooses, whose maximum health grows with the run's karma grade, which may cover several
// cells (its kind's gridSize), and which drops loot when it dies, then either stays as a
// tinted corpse or goes back to the pools.
//
// Template files name it with its kind; the base stats come from the combat content by
// enemyType:
//
//   { "type": "Enemy", "enemyType": "Ghoul", "isRemainCorpse": false,
//     "remainCorpseColor": "#4e4a4e" }
//
// Also "EnemyBoss", "EnemyKingSlime", "EnemySlime" and "EnemyChef" with the same fields.
//
// Split by concern: enemy.cpp (set-up, per frame, actions), enemy_cells.cpp (the footprint),
// enemy_death.cpp (death, loot, the death routine).
class Enemy : public Character, public IRoomEnemy, public ISpawnPointCharacter {
  public:
    // How fast a living enemy that left the cells (a vanish before a jump) fades out, and
    // back in when it lands.
    static constexpr float kVanishFadeSeconds = 0.25f;

    // ---- per-template data
    EnemyType enemyType = EnemyType::Ghoul;
    bool isRemainCorpse = false;
    engine::Color remainCorpseColor{0.3f, 0.3f, 0.3f, 1};

    // ---- runtime
    // The kind's pool record, set by the room that spawned it; its loot table decides drops.
    const EnemyData* enemyData = nullptr;
    // Brought in by a summon, a split or a transformation: drops no loot.
    bool isSummonedEnemy = false;

    HpBarBehaviour* hpBar() const { return hpBar_.get(); }
    StateMachine* AiMachine() const { return aiMachine_.get(); }
    Faction faction() const;
    // The anchor cell at the moment of death; null before.
    Grid* dieGrid() const { return dieGrid_; }
    const std::vector<Grid*>& occupiedGrids() const { return occupiedGrids_; }

    // data.maxHp x (karma grade / 3 + 1), in integers: the grade when the enemy was
    // initialized counts for its whole life.
    float BaseMaxHp() const override;
    static int KarmaScaledMaxHp(int dataMaxHp, int karmaGrade);

    // Puts a pooled enemy into play on `newGrid`: the character's set-up, the health bar,
    // the Enemy faction, then the AI. False, with the AI left off, when its footprint does
    // not fit there.
    bool Initialize(Grid* newGrid) override;

    // ---- the footprint (gridSize columns x rows around the anchor)
    // Claims every footprint cell around `newGrid`, or nothing when one is missing or taken.
    // The cells held before are not released here.
    bool SetGrid(Grid* newGrid) override;
    bool GridClear() override;
    bool StartMoveToGrid(Grid* newGrid) override;
    void ReleasePreviousGrid() override;
    void CompleteMoveToGrid(Grid* newGrid) override;
    void NotifyLeavingCells() override;

    // ---- actions the AI starts; true when the action began
    bool PerformMoveAction(Grid* targetGrid, Callback onStart = {},
                           Callback onComplete = {}) override;
    bool PerformAttackAction(const AttackData* attackData, Callback onAttackStart = {},
                             Callback onAttackComplete = {}) override;

    // ---- death: once per life
    void HandleDeath() override;
    // One roll of the kind's loot table, dropped in the current room.
    void TryDropItem();

    // ---- IRoomEnemy
    bool InitializeOnCell(Grid* cell) override { return Initialize(cell); }
    void MarkRoomSpawned(const EnemyData& data) override;
    bool IsDeadEnemy() const override { return isDie(); }
    engine::Delegate<void()>* DeathEvent() override;
    engine::Component& EnemyComponent() override { return *this; }

    // ---- ISpawnPointCharacter: an enemy template drawn as a tile is a spawn point
    Side SpawnSide() const override { return Side::Enemy; }
    int32_t SpawnKindID() const override { return static_cast<int32_t>(enemyType); }
    engine::Int2 SpawnFootprint() const override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // After death: the corpse's tint or the way back to the pools. The boss has its own.
    virtual engine::Routine DieCoroutine();
    // Runs `routine` on something that outlives this enemy's corpse: the current room (the
    // corpse may go back to the pools first), else the enemy itself.
    void StartOutlivingRoutine(engine::Routine routine);
    // Takes an enemy of `kind` from the pools onto `cell` as a summoned one of the current
    // room, its AI off for `aiPause` seconds. Null when none came or it did not fit.
    static Enemy* SpawnSummoned(EnemyType kind, Grid* cell, float aiPause);
    // Free for a split: ground, no main occupant, no reservation.
    static bool IsFreeForSplit(const Grid* cell);

  private:
    bool AlreadyHolds(const Grid* cell) const;
    bool WasHolding(const Grid* cell) const;

    engine::Ref<HpBarBehaviour> hpBar_;
    engine::Ref<StateMachine> aiMachine_;
    float scaledBaseMaxHp_ = 0;
    bool shownVanished_ = false;
    Grid* dieGrid_ = nullptr;
    std::vector<Grid*> occupiedGrids_;
    std::vector<Grid*> prevOccupiedGrids_;
    std::vector<Grid*> candidateGrids_;
    engine::RoutineHandle dieRoutine_;
};
