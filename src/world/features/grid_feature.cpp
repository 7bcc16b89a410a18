#include "world/features/grid_feature.h"

#include <algorithm>

#include "core/pool/object_pool_manager.h"
#include "core/pool/pool_key_holder.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "world/features/grid_attachment.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"
#include "world/room/room_controller.h"

void GridFeature::Awake() {
    thisRenderer_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Attacks meet their targets by contact, so a feature that takes hits needs a body; a
    // template may bring its own shape.
    const BreakType kind = featureBreakType();
    const bool takesHits = kind == BreakType::SoftBreakable || kind == BreakType::AttackBreakable;
    if (takesHits && !gameObject().GetComponent<engine::Collider2D>())
        gameObject().AddComponent<engine::BoxCollider2D>(kHitBodySize);
}

void GridFeature::OnEnable() {
    isBeingDestroyed = false;
    // The kind's own answer: a wall, pot or skull takes hits whatever its template says.
    const BreakType kind = featureBreakType();
    isHittable = kind != BreakType::UnBreakable && kind != BreakType::Interact;
    attachments.clear();
    SetDurability(std::max(0, maxDurability));
}

void GridFeature::SetDurability(int current) {
    currentDurability = current;
    OnDurabilityChanged.Invoke(currentDurability, maxDurability);
}

bool GridFeature::Initialize(Grid* newGrid) {
    bool joined = GridEntity::Initialize(newGrid);
    SetSortOrder();
    UpdateSortingOrder();
    return joined;
}

bool GridFeature::BlocksMovement(MovementType) const {
    return featureBreakType() != BreakType::SoftBreakable;
}

void GridFeature::TakeDamage(DamageInfo) {
    const BreakType kind = featureBreakType();
    if (!isHittable || kind == BreakType::UnBreakable || kind == BreakType::Interact) return;
    SetDurability(currentDurability - 1);
    if (currentDurability <= 0) {
        currentDurability = 0;
        BreakObstacle();
    }
}

void GridFeature::BreakObstacle() {
    if (isBeingDestroyed) return;
    isBeingDestroyed = true;
    std::vector<engine::Ref<GridAttachment>> hosted = attachments;
    for (const engine::Ref<GridAttachment>& attachment : hosted)
        if (attachment) attachment->ClearAndDestroy();
    attachments.clear();
    GridClear();
    isHittable = false;
    // Kept alive across the handlers: a reaction may break this object's neighbours, whose
    // own breaks call back here (and stop at isBeingDestroyed).
    engine::Ref<engine::GameObject> self(&gameObject());
    OnBroken.Invoke(*this);
    if (!self) return;
    // The room stops listing it, so its clean-up never reaches a feature that now stands
    // elsewhere (a pooled one reused) or is gone.
    if (RoomController* room = OwningRoom()) room->UnregisterGridFeature(this);
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (pools && gameObject().GetComponent<PoolKeyHolder>())
        pools->Return(&gameObject());
    else
        engine::Destroy(&gameObject());
}

void GridFeature::UpdateSortingOrder() {
    if (!thisRenderer_ || !thisGrid()) return;
    thisRenderer_->SetSortingOrder(WorldSortingOrder(sortOder, thisGrid()->y()));
}

void GridFeature::RegisterAttachment(GridAttachment* attachment) {
    if (!attachment) return;
    for (const engine::Ref<GridAttachment>& listed : attachments)
        if (listed.get() == attachment) return;
    attachments.emplace_back(attachment);
}

void GridFeature::UnregisterAttachment(GridAttachment* attachment) {
    std::erase_if(attachments, [attachment](const engine::Ref<GridAttachment>& listed) {
        return listed.get() == attachment;
    });
}

RoomController* GridFeature::OwningRoom() const {
    return gameObject().GetComponentInParent<RoomController>();
}

void Alter::Interact(Player& player) {
    for (engine::Component* component : gameObject().GetComponents<engine::Component>())
        if (auto* logic = dynamic_cast<IAltarLogic*>(component)) {
            if (logic->IsInteractable()) logic->Interact(player);
            return;
        }
}

void BingoRearrangeAltar::Interact(Player&) {
    if (!isInteractable_) return;
    if (auto* popups = Neighbour<IPopupCanvasManager>()) popups->OpenBlessRearrange();
}
