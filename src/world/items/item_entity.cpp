/*
 * Carries a dropped item from its drop to its return to the pools. SetItemData places it, joins it
 * to a cell and a room and starts the hop; the hop's end opens collection and starts the endless
 * float; a trigger contact then leads to BeCollected, which applies the item and gives the object
 * back. OnDisable drops the ties to cell, room and item so that the object can be reused. The
 * collectable flag, the collider and the shadow are switched on together on landing, and the first
 * two go off again at pickup.
 */
#include "world/items/item_entity.h"

#include <cmath>
#include <numbers>

#include "core/data/character_hooks.h"
#include "core/data/item.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/util/random.h"
#include "world/grid/grid_repository.h"
#include "world/grid/sorting_order.h"
#include "world/room/room_controller.h"

namespace {

// The sprite shows lit with the outline and greyed without it.
constexpr engine::Color kOutlineYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr engine::Color kOutlineGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kDimmed{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void ItemEntity::Awake() {
    GridCover::Awake();
    sortOder = itemSortOrder;
    collider_ = GetComponent<engine::Collider2D>();
    // The first child carries the sprite; a child named "Shadow" is the shadow.
    for (engine::GameObject* child : gameObject().children()) {
        // The loop runs on after the first child is found, because the shadow may be any of the
        // children.
        if (!spriteChild_) spriteChild_ = &child->transform();
        if (child->name() == "Shadow") shadow_ = child;
    }
    SetColliderEnabled(false);
}

engine::Transform& ItemEntity::spriteTransform() const {
    return spriteChild_ ? *spriteChild_ : const_cast<ItemEntity*>(this)->transform();
}

void ItemEntity::SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition) {
    // Only the address is kept, so the item definition must outlive its stay on this entity.
    item_ = &item;
    carriedDuration_.reset();
    if (engine::SpriteRenderer* renderer = thisRenderer(); renderer && !item.itemIcon.empty())
        renderer->SetSprite(item.itemIcon);
    const engine::Vec3 position{worldPosition.x, worldPosition.y, transform().position().z};
    transform().SetPosition(position);
    // The old room and cell are left first: parentRoom_ is overwritten below, and after that the
    // old room could no longer be reached to drop this cover.
    if (parentRoom_) parentRoom_->UnregisterGridCover(this);
    GridClear();
    // Halves go to the even neighbour, as the cells' own rounding does.
    const engine::Int2 cell{RoundHalfEven(position.x), RoundHalfEven(position.y)};
    // Taken from the rounded position and not from the cell, so the sprite sorts by its row even
    // when no cell is found.
    initialYPosition_ = cell.y;
    parentRoom_ = spawnerRoom;
    GridRepository* cells = GridRepository::TryGetInstance();
    Grid* grid = cells ? cells->GetGridAt(cell) : nullptr;
    const bool joined = grid && Initialize(grid);
    if (joined && spawnerRoom) spawnerRoom->RegisterGridCover(this);
    UpdateSortingOrder();
    BeginSpawnSequence();
}

void ItemEntity::UpdateSortingOrder() {
    if (engine::SpriteRenderer* renderer = thisRenderer())
        renderer->SetSortingOrder(WorldSortingOrder(itemSortOrder, initialYPosition_));
}

void ItemEntity::BeginSpawnSequence() {
    isCollectable_ = false;
    SetColliderEnabled(false);
    SetShadowVisible(false);
    // Old tweens must stop before the rest position is read and the new hop is built, or two of
    // them would drive the same transform.
    StopSpriteAnimations();
    engine::Transform& sprite = spriteTransform();
    sprite.SetLocalScale({1, 1, 1});
    // Reused mid-float, it hops from wherever the sprite stands now.
    const engine::Vec3 rest = sprite.localPosition();
    // The two appended moves take 0.25 s each, up to 1.5 and back down. The spin is inserted at
    // time 0, so it runs alongside both and makes two full turns in the 0.5 s.
    hop_ = engine::Sequence::Create();
    hop_.Append(engine::tween::LocalMoveTo(sprite, {0, kHopHeight, 0}, kHopSeconds / 2)
                    .SetEase(engine::Ease::OutQuad))
        .Append(
            engine::tween::LocalMoveTo(sprite, rest, kHopSeconds / 2).SetEase(engine::Ease::InQuad))
        .Insert(
            0,
            engine::tween::LocalRotateTo(sprite, -720, kHopSeconds).SetEase(engine::Ease::Linear))
        .SetLink(*this)
        .OnComplete([this] { OnHopLanded(); });
}

void ItemEntity::OnHopLanded() {
    PlayDropSound();
    isCollectable_ = true;
    SetColliderEnabled(true);
    SetShadowVisible(true);
    // Loops without end between the landing height and 0.2, 1.5 s each way, so it has to be killed
    // explicitly before the sprite is reused.
    float_ = engine::tween::LocalMoveYTo(spriteTransform(), kFloatHeight, kFloatHalfCycleSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetLink(*this);
}

void ItemEntity::StopSpriteAnimations() {
    hop_.Kill();
    float_.Kill();
    engine::tween::KillAllOf(&spriteTransform());
}

void ItemEntity::SetColliderEnabled(bool enabled) {
    if (collider_) collider_->SetEnabled(enabled);
}

void ItemEntity::SetShadowVisible(bool visible) {
    if (shadow_) shadow_->SetActive(visible);
}

void ItemEntity::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isCollectable_ || !item_) return;
    const int layer = other.gameObject().layer();
    Character* character = CharacterHooks::CharacterOf(other.gameObject());
    if (!character) return;
    // Both the layer and the character itself must say player. A character that fails here can
    // still collect through the test below, if the item is meant for all characters and its layer
    // is in enemyLayer.
    if (playerLayer.Contains(layer) && CharacterHooks::IsPlayer(*character)) {
        BeCollected(*character);
        return;
    }
    if (item_->pickupTarget == PickupTargetType::AllCharacters && enemyLayer.Contains(layer))
        BeCollected(*character);
}

void ItemEntity::BeCollected(Character& collector) {
    // Collectability ends before anything else runs: a second collider touching it in the
    // same pass must find nothing to take.
    if (!isCollectable_ && !item_) return;
    isCollectable_ = false;
    SetColliderEnabled(false);
    // Item and position are held in locals, so the steps below keep working on the same values
    // even if a pickup effect disables this entity, which clears item_.
    const Item* item = item_;
    const engine::Vec3 position = transform().position();
    if (item)
        if (auto* sounds = Neighbour<ISoundManager>()) sounds->PlayItemPickupSound(*item, position);
    // Taken out before the effects run. It is the presence of a value that selects the lasting
    // variants, so a carried 0 still replaces the item's own duration.
    const std::optional<float> carried = carriedDuration_;
    carriedDuration_.reset();
    if (item) {
        const bool byPlayer = CharacterHooks::IsPlayer(collector);
        if (carried && byPlayer)
            item->OnPickupLasting(collector, position, *carried);
        else if (carried)
            item->OnGenericPickupLasting(collector, *carried);
        else if (byPlayer)
            item->OnPickup(collector, position);
        else
            item->OnGenericPickup(collector);
    }
    GridClear();
    // parentRoom_ stays set here; OnDisable unregisters the cover once more and then clears it.
    if (RoomController* room = parentRoom_) {
        room->UnregisterGridCover(this);
        room->UnregisterSpawnedItem(this);
    }
    StopSpriteAnimations();
    item_ = nullptr;
    // Without pools the object is only deactivated and stays in the scene.
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Return(&gameObject());
    else
        gameObject().SetActive(false);
}

void ItemEntity::PlayDropSound() {
    if (!item_) return;
    if (auto* sounds = Neighbour<ISoundManager>())
        sounds->PlayItemDropSound(*item_, transform().position());
}

std::string ItemEntity::GetDropSoundKey() const {
    if (!item_) return {};
    std::string key = defaultDropKey;
    // An item that is no currency skips the switch and keeps the default key, as does a currency
    // kind not listed in it.
    if (std::optional<CurrencyType> currency = item_->CurrencyKind()) {
        switch (*currency) {
            case CurrencyType::GoldCoin:
            case CurrencyType::SilverCoin:
                key = coinDropKey;
                break;
            case CurrencyType::Key:
                key = keyDropKey;
                break;
            case CurrencyType::Pickaxe:
                key = pickaxeDropKey;
                break;
        }
    }
    return key.empty() ? defaultDropKey : key;
}

void ItemEntity::ActiveOutLine() {
    if (engine::SpriteRenderer* renderer = thisRenderer()) {
        renderer->SetFloat("_OutLine", 1);
        renderer->SetColor("_OutlineColor", kOutlineYellow);
        renderer->SetColor(engine::Color{1, 1, 1, 1});
    }
}

void ItemEntity::DeActiveOutLine() {
    if (engine::SpriteRenderer* renderer = thisRenderer()) {
        renderer->SetFloat("_OutLine", 0);
        renderer->SetColor("_OutlineColor", kOutlineGrey);
        renderer->SetColor(kDimmed);
    }
}

// Writes the same tint that ActiveOutLine and DeActiveOutLine set, so whichever is called last
// wins.
void ItemEntity::SetIconColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = thisRenderer()) renderer->SetColor(color);
}

void ItemEntity::PopMoveEvent() {
    currentSpeed_ = 0;
    startTime_ = static_cast<float>(engine::Time::time());
    // Degrees are turned into radians for cos and sin: 90 degrees at distance 0.2 lands 0.2
    // straight above the start.
    const float angle = engine::Random::Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180;
    const float distance = engine::Random::Range(0.1f, 0.3f);
    const float power = engine::Random::Range(0.8f, 1.2f);
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to{from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance,
                          from.z};
    // Moves the whole object and not just the sprite, yet the cell, the room and the sorting row
    // stay those of the drop.
    pop_ = engine::tween::JumpTo(transform(), to, power, 1, 1)
               .SetEase(engine::Ease::Linear)
               .SetLink(*this)
               .OnComplete([this] { StartRoutine(PopWait(engine::Random::Range(0.3f, 0.6f))); });
}

engine::Routine ItemEntity::PopWait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
}

void ItemEntity::OnDisable() {
    // Back in the pools: the cell and the room forget it, and no hop lands later.
    isCollectable_ = false;
    carriedDuration_.reset();
    StopSpriteAnimations();
    // The pop drives the object's own transform, which StopSpriteAnimations does not cover when
    // the sprite is a child.
    pop_.Kill();
    if (parentRoom_) parentRoom_->UnregisterGridCover(this);
    // Cells are storage inside the repository, so once it is gone, as can happen at shutdown, the
    // cell pointer must not be followed.
    if (GridRepository::TryGetInstance()) GridClear();
    parentRoom_ = nullptr;
    item_ = nullptr;
}
