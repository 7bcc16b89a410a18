/*
 * Runs a wall that takes two wall-breaking hits and a pickaxe to bring down, and the pips that
 * show its damage. TakeDamage lowers the durability and restarts the healing routine, or hands
 * over to BreakObstacle once a pickaxe is spent. WallHP follows along through the owner's
 * OnDurabilityChanged, so the wall does not call UpdateHPVisuals itself.
 */
#include "world/features/wall.h"

#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "world/features/feature_drops.h"

// ---- WallHP

void WallHP::Awake() {
    // Direct children without a sprite renderer are skipped and do not use up an index. A renderer
    // assigned beforehand is kept.
    std::vector<engine::SpriteRenderer*> pips;
    engine::Transform& own = gameObject().transform();
    for (size_t i = 0; i < own.childCount(); ++i)
        if (auto* renderer = own.GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>())
            pips.push_back(renderer);
    if (!hp1_Renderer && pips.size() > 0) hp1_Renderer = pips[0];
    if (!hp2_Renderer && pips.size() > 1) hp2_Renderer = pips[1];
}

void WallHP::Initialize(GridFeature* owner) {
    // The old hook goes first: a wall initialized again would otherwise update the pips twice, or
    // a former owner would go on driving them. A null owner just leaves the pips unhooked.
    if (GridFeature* old = owner_.get()) old->OnDurabilityChanged.Remove(hook_);
    owner_ = owner;
    if (!owner) return;
    hook_ = owner->OnDurabilityChanged.Add(
        [this](int current, int max) { UpdateHPVisuals(current, max); });
    gameObject().SetActive(false);
}

void WallHP::UpdateHPVisuals(int current, int max) {
    // With max 2, current 1 shows a full and an empty pip, current 0 two empty ones, and 2 hides
    // the object.
    if (current >= max) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (!hp1_Renderer || !hp2_Renderer) return;
    hp1_Renderer->SetSprite(current >= 1 ? fullHPSprite : emptyHPSprite);
    hp2_Renderer->SetSprite(current >= 2 ? fullHPSprite : emptyHPSprite);
}

void WallHP::OnDestroy() {
    if (GridFeature* owner = owner_.get()) owner->OnDurabilityChanged.Remove(hook_);
}

// ---- Wall

void Wall::Awake() {
    GridFeature::Awake();
    if (!hpUI) hpUI = gameObject().GetComponentInChildren<WallHP>(true);
}

bool Wall::Initialize(Grid* newGrid) {
    // A healing routine left from earlier use must not run on into the new placement. The
    // durability then starts at 2, whatever maxDurability held, to match the two pips.
    regeneration_.Stop();
    maxDurability = 2;
    SetDurability(2);
    // A refused cell does not cut the setup short; the caller learns of it from the return value.
    bool joined = GridEntity::Initialize(newGrid);
    SetSortOrder();
    UpdateSortingOrder();
    if (hpUI) hpUI->Initialize(this);
    return joined;
}

void Wall::TakeDamage(DamageInfo info) {
    if (!isHittable) return;
    // Other attacks cost no durability and leave a running regeneration alone. The missing pickaxe
    // is mentioned for the player's normal attack, not for other sources.
    if (!info.DestroyWall) {
        PlayHitSound();
        if (info.IsPlayerNormalAttack)
            if (auto* items = Neighbour<IItemManager>(); items && items->Pickaxes() <= 0)
                feature_drops::ShowMissingToolMessage("UI_No_Pickaxe", transform());
        return;
    }
    // Every wall-breaking hit starts the wait over. With regenerationTime 5, a hit at 0 s and a
    // second at 3 s that finds no pickaxe heal the wall at 8 s, not at 5 s.
    regeneration_.Stop();
    SetDurability(currentDurability - 1);
    PlayHitSound();
    if (currentDurability > 0) {
        StartRegeneration();
        return;
    }
    // Without an item manager there is nothing to spend: the wall holds.
    auto* items = Neighbour<IItemManager>();
    if (items && items->UsePickaxe(1)) {
        BreakObstacle();
        return;
    }
    // Takes back the hit that reached 0, so the next wall-breaking hit asks for a pickaxe again.
    SetDurability(1);
    StartRegeneration();
    feature_drops::ShowMissingToolMessage("UI_No_Pickaxe", transform());
}

void Wall::StartRegeneration() {
    regeneration_ = StartRoutine(Regenerate());
}

// Heals in one step to maxDurability after the wait, not point by point.
engine::Routine Wall::Regenerate() {
    co_await engine::WaitForSeconds(regenerationTime);
    SetDurability(maxDurability);
}

void Wall::BreakObstacle() {
    // Keeps the sound, effect and drop from happening twice when a break is asked for during
    // destruction.
    if (isBeingDestroyed) return;
    regeneration_.Stop();
    PlayDeathSound();
    const engine::Vec3 position = transform().position();
    feature_drops::ShowEnvironmentEffect(static_cast<int>(EnviormentEffectType::BreakWall),
                                         position);
    feature_drops::DropOne(dropTableID, OwningRoom(), position);
    // The base break comes last, after the position and OwningRoom() have been read for the effect
    // and the drop.
    GridFeature::BreakObstacle();
}

void Wall::PlayHitSound() {
    if (auto* sound = Neighbour<ISoundManager>())
        sound->PlayWallHitSound(transform().position(), 1);
}

void Wall::PlayDeathSound() {
    if (auto* sound = Neighbour<ISoundManager>())
        sound->PlayWallBreakSound(transform().position(), 1);
}
