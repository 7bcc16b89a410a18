#include "combat/enemy/enemy.h"

#include "combat/ai/state_machine.h"
#include "combat/attacks/attack_system.h"
#include "combat/combat_content_loader.h"
#include "combat/enemy/hp_bar_behaviour.h"
#include "combat/health/health_system.h"
#include "core/data/enemy_database.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid_repository.h"

int Enemy::KarmaScaledMaxHp(int dataMaxHp, int karmaGrade) {
    // In 32-bit integers as the data are: grades 0-2 keep the data value, 3-5 double it,
    // 6-8 triple it. Wrapping, not undefined, for absurd grades.
    const auto factor = static_cast<uint32_t>(karmaGrade / 3 + 1);
    return static_cast<int>(static_cast<uint32_t>(dataMaxHp) * factor);
}

float Enemy::BaseMaxHp() const {
    return scaledBaseMaxHp_;
}

Faction Enemy::faction() const {
    HealthSystem* health = healthSystem();
    return health ? health->GetFaction() : Faction::Enemy;
}

engine::Int2 Enemy::SpawnFootprint() const {
    // Asked of templates that never woke: the kind's data, when loaded, is the truth.
    if (CombatContent* content = CombatContent::TryCurrent())
        if (const CharacterData* kind = content->EnemyCharacterData(enemyType))
            return kind->GridSize();
    return data().GridSize();
}

void Enemy::Awake() {
    Character::Awake();
    aiMachine_ = GetComponent<StateMachine>();
    hpBar_ = gameObject().GetComponentInChildren<HpBarBehaviour>(true);
    occupiedGrids_.reserve(9);
    prevOccupiedGrids_.reserve(9);
    candidateGrids_.reserve(9);
    // The kind's base stats, when the combat content is there (tests set their own data).
    if (CombatContent* content = CombatContent::TryCurrent())
        if (const CharacterData* kind = content->EnemyCharacterData(enemyType)) SetData(*kind);
}

bool Enemy::Initialize(Grid* newGrid) {
    // A pooled enemy put back while alive may still name cells of its last room.
    GridClear();
    int karmaGrade = 0;
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        karmaGrade = save->Runtime().karmaGrade;
    scaledBaseMaxHp_ = static_cast<float>(KarmaScaledMaxHp(data().MaxHp(), karmaGrade));
    sortOrder = SortingOrder::Enemy;
    shownVanished_ = false;
    if (!Character::Initialize(newGrid)) return false;

    HealthSystem* health = healthSystem();
    if (HpBarBehaviour* bar = hpBar(); bar && health) bar->Initialize(health);
    // The side first: the AI's entry actions record who is friend and who is foe.
    if (health) health->ChangeFaction(Faction::Enemy);
    if (auto* attacks = GetComponent<AttackSystem>()) attacks->ChangeFaction(Faction::Enemy);
    if (StateMachine* ai = AiMachine()) {
        ai->Initialize(*this);
        ai->OnEnableAI();
    }
    if (engine::BoxCollider2D* box = collider(); box && !box->enabled()) box->SetEnabled(true);
    if (engine::SpriteRenderer* renderer = spriteRenderer())
        renderer->SetColor("_HitColor", engine::Color{1, 0, 0, 1});
    return true;
}

void Enemy::Update() {
    Character::Update();
    if (StateMachine* ai = AiMachine()) ai->UpdateMachine();
    // Alive but on no cell: vanished before a jump. It is seen again when it lands.
    const bool vanished = !isDie() && !thisGrid();
    if (vanished != shownVanished_) {
        shownVanished_ = vanished;
        if (vanished)
            FadeOut(kVanishFadeSeconds);
        else
            FadeIn(kVanishFadeSeconds);
    }
}

void Enemy::OnDisable() {
    // Back in the pools (or torn down with the scene): the cells forget it.
    if (GridRepository::TryGetInstance()) GridClear();
    Character::OnDisable();
}

void Enemy::MarkRoomSpawned(const EnemyData& data) {
    isSummonedEnemy = false;
    enemyData = &data;
}

engine::Delegate<void()>* Enemy::DeathEvent() {
    HealthSystem* health = healthSystem();
    return health ? &health->OnDied : nullptr;
}

bool Enemy::PerformMoveAction(Grid* targetGrid, Callback onStart, Callback onComplete) {
    // The character's step already answers whether the action began: a rooted, stunned or
    // busy enemy reports false and runs neither callback.
    return Character::PerformMoveAction(targetGrid, std::move(onStart), std::move(onComplete));
}

bool Enemy::PerformAttackAction(const AttackData* attackData, Callback onAttackStart,
                                Callback onAttackComplete) {
    return Character::PerformAttackAction(attackData, std::move(onAttackStart),
                                          std::move(onAttackComplete));
}
