/*
 * Effects that launch an extra attack from the player, picked from a list by the copy's Scale
 * grade. Three react to the end of a move, one to a completed active skill, and one runs on a
 * timer with a limited number of charges. The chance-based ones roll first, then call
 * ShootAtScaleGrade, and play their sound only if it returns true. Power, Chance and Time are
 * cached by RecalculateStats, while the Scale grade is looked up at each launch.
 */
#include "blessings/effects/shot_effects.h"

#include <cmath>
#include <string_view>

#include "combat/attacks/attack_modifier.h"
#include "combat/attacks/attack_system.h"
#include "combat/movement/character_move.h"
#include "core/event_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

// Takes a fraction, not a percentage: a chance of 0.3 passes for draws below 0.3.
bool Roll(float chance) {
    return engine::Random::Value() < chance;
}

// The message a shot effect logs when its grade has no attack: the text around the index.
struct MissingGrade {
    // Views into string literals, which live as long as the program, so nothing here owns or
    // copies text. The index is logged between the two parts.
    std::string_view before;
    std::string_view after;
};

// Launches the attack of the copy's Scale grade from the player, its hits raised by `power`
// (percent) for this launch only. False, after logging `missing` with the index, when the
// list has no attack there; false without a player too.
bool ShootAtScaleGrade(const void* source, Player* player, const AttackList& list,
                       const BlessInstance& instance, float power, MissingGrade missing) {
    // The grade is used directly as a list index. With three attacks, indices 0 to 2 are valid,
    // while 3 or a negative one gives null; a null entry inside the list is treated the same way.
    const int index = instance.GetGradeForTag(BlessTag::Scale);
    const AttackData* attack = index >= 0 && index < static_cast<int>(list.size())
                                   ? list[static_cast<size_t>(index)]
                                   : nullptr;
    if (!attack) {
        engine::Log::Error(missing.before, index, missing.after);
        return false;
    }
    // Tested after the list, so a missing attack is logged even when there is no player, whereas a
    // missing player is not logged.
    if (!player) return false;
    // The result tells whether an attack was found and a player exists; it stays true when the
    // player has no AttackSystem and this block is skipped.
    if (auto* attacks = dynamic_cast<AttackSystem*>(player->attackSystem())) {
        // The source is the address of the calling effect, and a power of 20 is passed as a 20
        // percent damage bonus. The modifier is a local, given to this one call and not registered
        // on the player.
        const AttackModifier modifier(source, BonusType::PercentDamage, power);
        attacks->GenerateAttack(*attack, player, &modifier, nullptr);
    }
    return true;
}

// The sound manager and where the player stands, when both exist.
template <class Play>
void PlayAtPlayer(Player* player, Play play) {
    // Sound is optional: without a player or a sound manager the callback is not run, and the
    // attack already launched is unaffected.
    if (!player) return;
    if (ISoundManager* sound = Neighbour<ISoundManager>())
        play(*sound, player->transform().position());
}

AttackSystem* AttacksOf(Player& player) {
    return dynamic_cast<AttackSystem*>(player.attackSystem());
}

constexpr MissingGrade kNovaMissing{"[NovaEffect] 등급 ",
                                    "에 맞는 AttackData가 설정되지 않았습니다!"};
constexpr MissingGrade kBlueNovaMissing{"[ActiveBlueNovaEffect] 등급 ",
                                        "에 맞는 AttackData가 없습니다!"};
constexpr MissingGrade kMushroomMissing{"[ExplosiveMushroom] 등급 ",
                                        "에 맞는 AttackData가 없습니다!"};
constexpr MissingGrade kJavelinMissing{"[ActiveJavelinEffect] 등급 ",
                                       "에 맞는 AttackData가 없습니다!"};
constexpr MissingGrade kThunderboltMissing{"[ActiveThunderboltEffect] 등급 ",
                                           "에 맞는 AttackData가 없습니다!"};

}  // namespace

// ---- nova

ActiveNovaEffect::ActiveNovaEffect(Player& player, const ConditionList& conditions,
                                   std::shared_ptr<BlessInstance> instance,
                                   AttackList attackDataList)
    : BlessEffect(player, conditions, std::move(instance)),
      attackDataByGrade_(std::move(attackDataList)) {
    // The effect fires when a move ends, wherever it ends: the handler ignores both the character
    // and the cell.
    if (CharacterMove* move = player.moveSystem())
        Listen(move->OnMoveEnd, [this](Character& c, Grid* g) { OnPlayerMove(c, g); });
    RecalculateStats();
}

void ActiveNovaEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Chance, currentChance_);
}

void ActiveNovaEffect::OnPlayerMove(Character&, Grid*) {
    // The roll comes first, so a failed one neither looks up the attack nor logs a missing grade.
    if (!Roll(currentChance_)) return;
    // The effect passes itself as the modifier's source, and the sound follows only a successful
    // launch.
    if (ShootAtScaleGrade(this, player(), attackDataByGrade_, *instance_, currentDamage_,
                          kNovaMissing))
        TriggerShockwave();
}

void ActiveNovaEffect::TriggerShockwave() {
    PlayAtPlayer(player(), [](ISoundManager& s, engine::Vec3 at) { s.PlayNovaEffectSound(at); });
}

void ActiveNovaEffect::OnCleanUp() {
    engine::Log::Info("[ActiveNovaEffect] 정리 완료.");
}

// ---- ice nova

ActiveBlueNovaEffect::ActiveBlueNovaEffect(Player& player, const ConditionList& conditions,
                                           std::shared_ptr<BlessInstance> instance,
                                           AttackList attackDataByGrade)
    : BlessEffect(player, conditions, std::move(instance)),
      attackDataByGrade_(std::move(attackDataByGrade)) {
    if (CharacterMove* move = player.moveSystem())
        Listen(move->OnMoveEnd, [this](Character& c, Grid* g) { OnPlayerMove(c, g); });
    // Refreshes the cached Power and Chance after an upgrade. The attack itself needs no refresh,
    // because its grade is read from the copy at launch.
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveBlueNovaEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Chance, currentChance_);
}

// Same course as the nova, with its own attack list, log text and sound: one roll per finished
// move, and silence when the grade has no attack.
void ActiveBlueNovaEffect::OnPlayerMove(Character&, Grid*) {
    if (!Roll(currentChance_)) return;
    if (ShootAtScaleGrade(this, player(), attackDataByGrade_, *instance_, currentDamage_,
                          kBlueNovaMissing))
        TriggerShockwave();
}

void ActiveBlueNovaEffect::TriggerShockwave() {
    PlayAtPlayer(player(), [](ISoundManager& s, engine::Vec3 at) { s.PlayIceNovaEffectSound(at); });
}

// ---- explosive mushroom

ActiveExplosiveMushroomEffect::ActiveExplosiveMushroomEffect(
    Player& player, const ConditionList& conditions, std::shared_ptr<BlessInstance> instance,
    AttackList attackDataList)
    : BlessEffect(player, conditions, std::move(instance)),
      attackDataByGrade_(std::move(attackDataList)) {
    if (CharacterMove* move = player.moveSystem())
        Listen(move->OnMoveEnd, [this](Character& c, Grid* g) { OnPlayerMove(c, g); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveExplosiveMushroomEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Chance, currentChance_);
}

// One roll per finished move. The position for the sound is taken from the player after the
// launch, not from the cell passed in.
void ActiveExplosiveMushroomEffect::OnPlayerMove(Character&, Grid*) {
    if (!Roll(currentChance_)) return;
    if (ShootAtScaleGrade(this, player(), attackDataByGrade_, *instance_, currentDamage_,
                          kMushroomMissing))
        PlayAtPlayer(player(), [](ISoundManager& s, engine::Vec3 at) {
            s.PlayExplosiveMushroomSpawnSound(at);
        });
}

// ---- javelin

ActiveJavelinEffect::ActiveJavelinEffect(Player& player, const ConditionList& conditions,
                                         std::shared_ptr<BlessInstance> instance,
                                         AttackList attackDataList)
    : BlessEffect(player, conditions, std::move(instance)),
      attackDataByGrade_(std::move(attackDataList)) {
    // Listens for the completion of an active skill rather than for its hits, so a skill gives one
    // roll however many targets it strikes.
    if (AttackSystem* attacks = AttacksOf(player))
        Listen(attacks->onActiveSkillComplete, [this] { OnPlayerSkillAttack(); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveJavelinEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Chance, currentChance_);
}

// A skill that fails the roll ends here; one that passes launches the attack of the current Scale
// grade with the cached Power.
void ActiveJavelinEffect::OnPlayerSkillAttack() {
    if (!Roll(currentChance_)) return;
    if (ShootAtScaleGrade(this, player(), attackDataByGrade_, *instance_, currentDamage_,
                          kJavelinMissing))
        PlayAtPlayer(player(),
                     [](ISoundManager& s, engine::Vec3 at) { s.PlayJavelinEffectSound(at); });
}

// ---- thunderbolt

ActiveThunderboltEffect::ActiveThunderboltEffect(Player& player, const ConditionList& conditions,
                                                 std::shared_ptr<BlessInstance> instance,
                                                 AttackList attackDataList)
    : BlessEffect(player, conditions, std::move(instance)),
      attackDataByGrade_(std::move(attackDataList)) {
    // Charges left in the current room come back from the copy, so rebuilding the effect does not
    // refill them: a stored 2.0 resumes with 2.
    chargesLeft_ = static_cast<int>(std::trunc(instance_->customStateValue()));
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnRoomEnter, [this](const Room* room) { OnFloorCleared(room); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveThunderboltEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
}

// Time accumulates only while charges remain, so an effect without charges pauses its timer
// instead of saving up strikes. Subtracting the interval rather than zeroing the timer keeps the
// remainder: with an interval of 2, a timer at 1.9 and a step of 0.3, it reaches 2.2, strikes and
// goes on from 0.2. One call strikes at most once; a longer backlog is worked off over the
// following calls.
void ActiveThunderboltEffect::Update(float deltaTime) {
    if (IsCleanedUp() || chargesLeft_ <= 0) return;
    timer_ += deltaTime;
    if (currentTime_ <= timer_) {
        timer_ -= currentTime_;
        StrikeThunderbolts();
    }
}

void ActiveThunderboltEffect::StrikeThunderbolts() {
    // A launch that returns false costs no charge, though the interval has already been taken off
    // the timer.
    if (!ShootAtScaleGrade(this, player(), attackDataByGrade_, *instance_, currentDamage_,
                           kThunderboltMissing))
        return;
    --chargesLeft_;
    // Saved after each strike, so the copy and this effect agree on the charges left.
    instance_->SetCustomStateValue(static_cast<float>(chargesLeft_));
    PlayAtPlayer(player(),
                 [](ISoundManager& s, engine::Vec3 at) { s.PlayThunderboltEffectSound(at); });
}

// Runs on room entry and sets the charges to the maximum instead of adding to them, so unused ones
// do not pile up. The copy is updated as well, and the timer keeps its progress.
void ActiveThunderboltEffect::OnFloorCleared(const Room*) {
    chargesLeft_ = MAX_CHARGES_PER_FLOOR;
    instance_->SetCustomStateValue(static_cast<float>(MAX_CHARGES_PER_FLOOR));
}
