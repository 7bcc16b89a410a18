/*
 * Turns the owner's overlap with the heart's trigger into one Attack modifier. Initialize binds
 * the player and UpdateStats sets the bonus and scale; the trigger callbacks then add and remove
 * the modifier, and CleanUp ends it before the heart is reused. isBuffActive_ records the overlap
 * and keeps a repeated enter from adding a second modifier.
 */
#include "blessings/effects/bound_heart_controller.h"

#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/util/log.h"

namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

// isBuffActive_ is left as it was, so a pooled heart must pass through CleanUp before it is bound
// again.
void BoundHeartController::Initialize(Player& owner) {
    ownerPlayer_ = &owner;
    playerAttributeSystem_ = owner.attributeSystem();
}

void BoundHeartController::UpdateStats(float newAttackBonus, float newScale) {
    attackBonus_ = newAttackBonus;
    transform().SetLocalScale({newScale, newScale, 1});
    AttributeSystem* stats = playerAttributeSystem_.get();
    if (!isBuffActive_ || !stats) return;
    // Removed first so that going from 0.2 to 0.3 leaves one modifier of 0.3, not both.
    stats->RemoveAllModifiersFromSource(BuffSource());
    stats->AddModifier(StatType::Attack,
                       StatModifier(attackBonus_, ModifierType::Percent, BuffSource()));
}

void BoundHeartController::CleanUp() {
    if (AttributeSystem* stats = playerAttributeSystem_.get(); isBuffActive_ && stats)
        stats->RemoveAllModifiersFromSource(BuffSource());
    // Left true, the flag would make OnTriggerEnter2D ignore the owner at the heart's next use.
    isBuffActive_ = false;
}

bool BoundHeartController::IsOwner(const engine::Collider2D& other) const {
    Player* owner = ownerPlayer_.get();
    // Compares object addresses, so a collider on a child of the player does not count.
    return owner && &other.gameObject() == &owner->gameObject();
}

void BoundHeartController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isBuffActive_ || !other.gameObject().CompareTag(kPlayerTag) || !IsOwner(other)) return;
    engine::Log::Info("속박된 심장: 플레이어와 겹침! 공격력 버프를 적용합니다.");
    isBuffActive_ = true;
    if (AttributeSystem* stats = playerAttributeSystem_.get()) {
        stats->AddModifier(StatType::Attack,
                           StatModifier(attackBonus_, ModifierType::Percent, BuffSource()));
        stats->SetDirty();
    }
}

void BoundHeartController::OnTriggerExit2D(engine::Collider2D* other) {
    if (!isBuffActive_ || !other || !other->gameObject().CompareTag(kPlayerTag) || !IsOwner(*other))
        return;
    engine::Log::Info("속박된 심장: 플레이어와 떨어짐! 공격력 버프를 제거합니다.");
    isBuffActive_ = false;
    if (AttributeSystem* stats = playerAttributeSystem_.get())
        stats->RemoveAllModifiersFromSource(BuffSource());
}
