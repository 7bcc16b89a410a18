/*
 * Blessings that answer combat events with further attacks. Boomerang, hand axe and phantom sword
 * listen for normal hits, the laser for its own timed attack, and the double slingshot for
 * projectiles the player fires. Apart from the slingshot, each puts its attack into the player's
 * AttackSystem and attaches its Power value as a modifier keyed by the effect's address, which
 * cleanup uses to take it off again. Delayed attacks run as routines on the player and look the
 * player up again after the wait.
 */
#include "blessings/effects/extra_attack_effects.h"

#include <algorithm>
#include <cmath>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_modifier.h"
#include "combat/attacks/attack_system.h"
#include "combat/targeting/targeting_types.h"
#include "core/event_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/util/random.h"
#include "world/damage/i_damageable.h"
#include "world/grid/dir_util.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/grid_query.h"

namespace {

// A chance of 0.25 passes on a draw of 0.1 and fails on 0.25 itself.
bool Roll(float chance) {
    return engine::Random::Value() < chance;
}

// Null for a null player as well as for an attack system of another type, so callers need only one
// test.
AttackSystem* AttacksOf(Player* player) {
    return player ? dynamic_cast<AttackSystem*>(player->attackSystem()) : nullptr;
}

// Silent when there is no player or no sound manager; the caller chooses the sound, which is
// played at the player's position.
template <class Play>
void PlayAtPlayer(Player* player, Play play) {
    if (!player) return;
    if (ISoundManager* sound = Neighbour<ISoundManager>())
        play(*sound, player->transform().position());
}

// The effect's Power value lent to a registered attack: one modifier per effect, replaced
// when the value is read again.
void LendPower(Player* player, const AttackData& attack, const void* effect, float power) {
    AttackSystem* attacks = AttacksOf(player);
    if (!attacks) return;
    // The old modifier goes first, so an upgrade from 0.5 to 0.8 leaves a single 0.8.
    if (auto instance = attacks->FindInstance(AttackType::Event, attack))
        instance->RemoveModifierBySource(effect);
    attacks->RegisterAttackModifier(attack,
                                    AttackModifier(effect, BonusType::PercentDamage, power));
}

// Takes off only this effect's modifier; the attack stays registered.
void TakeBackPower(Player* player, const AttackData& attack, const void* effect) {
    if (AttackSystem* attacks = AttacksOf(player))
        if (auto instance = attacks->FindInstance(AttackType::Event, attack))
            instance->RemoveModifierBySource(effect);
}

engine::Int2 StepOf(Direction direction) {
    const engine::Vec3 v = DirUtil::DirectionToVector3(direction);
    // Rounded rather than cut, so a component of 0.999 still becomes a step of 1 and not 0.
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

}  // namespace

// ---- boomerang

ActiveBoomerangEffect::ActiveBoomerangEffect(Player& player, const ConditionList& conditions,
                                             std::shared_ptr<BlessInstance> instance,
                                             const AttackData& attackData)
    : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {
    AttackSystem* attacks = AttacksOf(&player);
    // Registered before RecalculateStats lends the Power value to it.
    if (attacks) attacks->RegisterAttack(AttackType::Event, attackData_);
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    if (attacks)
        Listen(attacks->onNormalAttackHit, [this](IDamageable& target, DamageInfo info) {
            OnPlayerNormalAttackHit(target, info);
        });
    RecalculateStats();
}

void ActiveBoomerangEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Chance, currentChance_);
    LendPower(player(), attackData_, this, currentDamage_);
}

void ActiveBoomerangEffect::OnPlayerNormalAttackHit(IDamageable&, const DamageInfo&) {
    Player* p = player();
    if (!p || !Roll(currentChance_)) return;
    // The facing is recorded at the moment of the hit, before the throw delay.
    const engine::Vec3 direction = DirUtil::DirectionToVector3(p->direction());
    p->StartRoutine(LaunchBoomerang_Coroutine(engine::Ref<Player>(p), &attackData_, direction));
}

engine::Routine ActiveBoomerangEffect::LaunchBoomerang_Coroutine(engine::Ref<Player> player,
                                                                 const AttackData* attackData,
                                                                 engine::Vec3 launchDirection) {
    co_await engine::WaitForSeconds(kThrowDelay);
    // The player may be gone after the wait. AttacksOf then returns null and the routine ends
    // before p is used.
    Player* p = player.get();
    AttackSystem* attacks = AttacksOf(p);
    if (!attacks) co_return;
    // Aimed one cell along the recorded facing: the attack object flies that way whatever
    // the player faces now.
    const TargetingResult aim(
        std::vector<engine::Vec3>{p->transform().position() + launchDirection});
    // The aim is passed in by the caller, a local that lives until this call returns.
    attacks->GenerateAttack(*attackData, p, nullptr, &aim);
}

void ActiveBoomerangEffect::OnCleanUp() {
    TakeBackPower(player(), attackData_, this);
}

// ---- attacks from normal hits

NormalHitAttackEffect::NormalHitAttackEffect(Player& player, const ConditionList& conditions,
                                             std::shared_ptr<BlessInstance> instance,
                                             const AttackData& attackData)
    : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {
    if (AttackSystem* attacks = AttacksOf(&player)) {
        // Registration happens in this base constructor, so the derived constructors can lend
        // their Power value straight afterwards.
        attacks->RegisterAttack(AttackType::Event, attackData_);
        Listen(attacks->onNormalAttackHit,
               [this](IDamageable& target, DamageInfo info) { OnPlayerAttack(target, info); });
    }
}

void NormalHitAttackEffect::LendPowerValue() {
    ReadValue(BlessTag::Power, currentDamage_);
    LendPower(player(), attackData_, this, currentDamage_);
}

void NormalHitAttackEffect::OnCleanUp() {
    TakeBackPower(player(), attackData_, this);
}

// ---- hand axe

ActiveHandAxeEffect::ActiveHandAxeEffect(Player& player, const ConditionList& conditions,
                                         std::shared_ptr<BlessInstance> instance,
                                         const AttackData& attackData)
    : NormalHitAttackEffect(player, conditions, std::move(instance), attackData) {
    RecalculateStats();
}

void ActiveHandAxeEffect::RecalculateStats() {
    LendPowerValue();
}

// No chance is rolled: each normal hit reported requests the axe.
void ActiveHandAxeEffect::OnPlayerAttack(IDamageable&, const DamageInfo&) {
    if (AttackSystem* attacks = AttacksOf(player())) attacks->RequestEventAttack(attackData_);
    PlayAtPlayer(player(), [](ISoundManager& s, engine::Vec3 at) { s.PlayHandaxeEffectSound(at); });
}

// ---- phantom sword

ActivePhantomSwordEffect::ActivePhantomSwordEffect(Player& player, const ConditionList& conditions,
                                                   std::shared_ptr<BlessInstance> instance,
                                                   const AttackData& attackData)
    : NormalHitAttackEffect(player, conditions, std::move(instance), attackData) {
    RecalculateStats();
}

void ActivePhantomSwordEffect::RecalculateStats() {
    LendPowerValue();
    ReadValue(BlessTag::Chance, currentChance_);
}

void ActivePhantomSwordEffect::OnPlayerAttack(IDamageable&, const DamageInfo&) {
    // One roll decides both the attack and its sound, so a failed roll is silent.
    if (!Roll(currentChance_)) return;
    if (AttackSystem* attacks = AttacksOf(player())) attacks->RequestEventAttack(attackData_);
    PlayAtPlayer(player(),
                 [](ISoundManager& s, engine::Vec3 at) { s.PlayGhostSwordEffectSound(at); });
}

// ---- laser

ActiveLaserEffect::ActiveLaserEffect(Player& player, const ConditionList& conditions,
                                     std::shared_ptr<BlessInstance> instance,
                                     const AttackData& attackData)
    : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {
    allDirections = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    // The laser does not run a timer here; it waits for the attack system to announce that a timed
    // attack is due.
    if (AttackSystem* attacks = AttacksOf(&player))
        Listen(attacks->OnTimeBasedAttackTriggered,
               [this](AttackInstance& fired) { HandleTimeBasedAttack(fired); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveLaserEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
    ReadValue(BlessTag::Scale, currentScale_);
    AttackSystem* attacks = AttacksOf(player());
    if (!attacks) return;
    // The attack has to be registered first, because the modifiers below go on the instance looked
    // up from it.
    attacks->RegisterAttack(AttackType::Time, attackData_);
    std::shared_ptr<AttackInstance> instance = attacks->GetAttackInstance(attackData_);
    if (!instance) return;
    // Clears both modifiers of the previous grade at once, since damage and cooldown share this
    // source.
    instance->RemoveModifierBySource(this);
    instance->AddModifier(AttackModifier(this, BonusType::PercentDamage, currentDamage_));
    // The modifier carries the difference between the attack's cooldown and the Time value: a
    // cooldown of 5 and a Time of 3 give 2.
    instance->AddModifier(
        AttackModifier(this, BonusType::Cooldown, attackData_.cooldown - currentTime_));
}

void ActiveLaserEffect::HandleTimeBasedAttack(AttackInstance& instance) {
    // The event also reports other timed attacks. The comparison is by address, so only an
    // instance built on this very attack data starts the beams.
    if (instance.Data == &attackData_) LaserAttack(instance);
}

// Picks the cells for each beam: a random direction, a random free cell near the player for it to
// pass through, and a start set back from that cell. The result is empty without a player cell or
// a grid.
std::vector<std::vector<Grid*>> ActiveLaserEffect::ComputeLines() const {
    std::vector<std::vector<Grid*>> lines;
    Player* p = player();
    Grid* centre = p ? p->thisGrid() : nullptr;
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!centre || !cells) return lines;
    // The fraction is dropped, so a Scale of 2.9 gives two beams, and one below 1 gives none.
    const int count = static_cast<int>(std::trunc(currentScale_));
    for (int i = 0; i < count; ++i) {
        const Direction direction = allDirections[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(allDirections.size())))];
        Grid* free = nullptr;
        for (int attempt = 0; attempt < kSearchTries && !free; ++attempt) {
            // The upper bound is exclusive, as the index draw above relies on, so the + 1 lets the
            // offset reach kSearchRadius on both sides.
            const int dx = engine::Random::Range(-kSearchRadius, kSearchRadius + 1);
            const int dy = engine::Random::Range(-kSearchRadius, kSearchRadius + 1);
            Grid* cell = cells->GetGridAt(centre->x() + dx, centre->y() + dy);
            if (cell && !cell->HasMainObject()) free = cell;
        }
        // When every try hits an occupied or missing cell, the beam passes through the player's
        // own cell.
        if (!free) free = centre;
        const engine::Int2 step = StepOf(direction);
        // Steps back against the direction, so the beam begins behind the chosen cell and runs
        // over it. For Right, with a step of (1, 0), only x is reduced.
        Grid* start =
            cells->GetGridAt(free->x() - step.x * kStartOffset, free->y() - step.y * kStartOffset);
        // A start outside the grid falls back to the chosen cell, which keeps null out of the
        // line.
        if (!start) start = free;
        // The start goes in by hand ahead of the cells that follow it, so a line is never empty.
        std::vector<Grid*> line{start};
        std::vector<Grid*> rest = GridQuery::GetLineGrids(start, direction, kLineLength);
        line.insert(line.end(), rest.begin(), rest.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

void ActiveLaserEffect::LaserAttack(AttackInstance&) {
    Player* p = player();
    AttackSystem* attacks = AttacksOf(p);
    if (!attacks) return;
    // Drawn anew at each firing; the same lines serve for the visuals and for the hits.
    lastLines_ = ComputeLines();
    std::vector<GridEntity*> struck;
    for (size_t i = 0; i < lastLines_.size(); ++i) {
        const std::vector<Grid*>& line = lastLines_[i];
        // Two cells sharing an x mean a vertical beam. Up stands for Down and Right for Left,
        // because the beam is drawn about its middle; a single cell counts as horizontal.
        ShowBeam(line, line.size() > 1 && line[1]->x() == line[0]->x() ? Direction::Up
                                                                       : Direction::Right);
        for (Grid* cell : line) {
            GridEntity* standing = cell->gridEntity();
            // The player may stand on a beam without being struck.
            if (!standing || standing == p) continue;
            auto* target = standing->gameObject().GetComponent<IDamageable>();
            if (!target || !target->IsHittable()) continue;
            // A target on two crossing beams is listed once, so one firing does not name it twice.
            if (std::find(struck.begin(), struck.end(), standing) == struck.end())
                struck.push_back(standing);
        }
    }
    // The laser's own targeting finds nothing: its damage lands only on the beams.
    if (!struck.empty()) {
        const TargetingResult targets(std::move(struck));
        attacks->GenerateAttack(attackData_, p, nullptr, &targets);
    }
}

void ActiveLaserEffect::ShowBeam(const std::vector<Grid*>& line, Direction direction) const {
    const engine::ObjectTemplate* beam = attackData_.visualData.preparingEffectPrefab;
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (line.empty() || !beam || !pools) return;
    // The object sits halfway between the end cells and is stretched by the cell count: cells at x
    // 0 to 4 put it at 2 with a length of 5.
    const engine::Vec3 middle = (line.front()->vector3Pos() + line.back()->vector3Pos()) * 0.5f;
    engine::GameObject* shown = pools->Get(beam, middle, direction == Direction::Up ? 90.0f : 0.0f);
    if (!shown) return;
    // The length is local x, which the 90 degree turn above stands upright for vertical beams.
    shown->transform().SetLocalScale({static_cast<float>(line.size()), 1, 1});
}

void ActiveLaserEffect::OnCleanUp() {
    // Unregistering ends the timed firing as well, unlike the hit effects, which only take their
    // modifier back.
    if (AttackSystem* attacks = AttacksOf(player()))
        attacks->UnRegisterAttack(AttackType::Time, attackData_);
}

// ---- double slingshot

ActiveDoubleSlingShotEffect::ActiveDoubleSlingShotEffect(Player& player,
                                                         const ConditionList& conditions,
                                                         std::shared_ptr<BlessInstance> instance,
                                                         const AttackData& attackData)
    : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {
    // The chance is read before the listener is added, so the first shot already rolls against the
    // grade's value.
    RecalculateStats();
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnProjectileFired,
               [this](Character& firing, AttackInstance& fired, engine::Vec3 position) {
                   HandleProjectileFired(firing, fired, position);
               });
}

void ActiveDoubleSlingShotEffect::RecalculateStats() {
    ReadValue(BlessTag::Chance, currentChance_);
}

void ActiveDoubleSlingShotEffect::HandleProjectileFired(Character& firingPlayer,
                                                        AttackInstance& attackInstance,
                                                        engine::Vec3) {
    Player* p = player();
    // The event reports other characters' shots too, so anything not fired by this player is
    // dropped, along with shots announced while a duplicate is being fired.
    if (!p || &firingPlayer != p || _isFiringDuplicate) return;
    if (!Roll(currentChance_)) return;
    // Only the attack data is carried across the delay; the fired instance is not used after this
    // call.
    p->StartRoutine(FireDuplicate_Coroutine(engine::Ref<Player>(p), attackInstance.Data));
}

engine::Routine ActiveDoubleSlingShotEffect::FireDuplicate_Coroutine(engine::Ref<Player> player,
                                                                     const AttackData* attackData) {
    co_await engine::WaitForSeconds(DUPLICATE_FIRE_DELAY);
    Player* p = player.get();
    AttackSystem* attacks = AttacksOf(p);
    // Covers a player lost during the wait and a shot that had no attack data.
    if (!attacks || !attackData) co_return;
    // Raised only around the call: a projectile event from within it finds the flag set and rolls
    // no further duplicate, which would otherwise let copies breed copies. Normal shots fired
    // during the delay still get their roll.
    _isFiringDuplicate = true;
    attacks->GenerateAttack(*attackData, p, nullptr, nullptr);
    _isFiringDuplicate = false;
}
