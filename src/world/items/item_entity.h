#pragma once

#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/trigger_listener2d.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_cover.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine
class Item;
class RoomController;

// A dropped item lying on a cell: a walk-over object owned by the pools and listed by the
// room it was dropped in. It hops out with a spin, then floats and can be collected on
// trigger contact: by the player always, by other characters only when the item says
// AllCharacters. Walking onto the cell does not collect it; touching it does.
class ItemEntity : public GridCover, public engine::TriggerListener2D {
  public:
    static constexpr float kHopSeconds = 0.5f;
    static constexpr float kHopHeight = 1.5f;
    static constexpr float kFloatHeight = 0.2f;
    static constexpr float kFloatHalfCycleSeconds = 1.5f;

    SortingOrder itemSortOrder = SortingOrder::Feature;
    // Layers of colliders that count as the player and as other characters.
    engine::LayerMask playerLayer = engine::LayerMask::All();
    engine::LayerMask enemyLayer = engine::LayerMask::All();
    // The drop sound keys by item kind; an empty key falls back to defaultDropKey.
    std::string defaultDropKey = "ItemDrop";
    std::string coinDropKey = "CoinDrop";
    std::string keyDropKey = "KeyDrop";
    std::string pickaxeDropKey = "PickaxeDrop";
    TESSERA_FIELDS(defaultDropKey, coinDropKey, keyDropKey, pickaxeDropKey)

    const Item* itemData() const { return item_; }
    RoomController* ParentRoom() const { return parentRoom_; }
    void SetParentRoom(RoomController* room) { parentRoom_ = room; }
    RoomController* parentRoom() const { return parentRoom_; }
    // The row it sorts by: the drop position's y rounded, halves to even.
    int initialYPosition() const { return initialYPosition_; }
    // True from the end of the hop until it is collected.
    bool isCollectable() const { return isCollectable_; }
    // The child that hops, spins and floats (its own transform when it has no child).
    engine::Transform& spriteTransform() const;
    engine::GameObject* shadowObject() const { return shadow_; }

    // Shows the item, moves to `worldPosition` (keeping its own depth), leaves any cell it
    // was on and joins the cell at the rounded position as a cover (registered with the
    // room's covers when it joined), remembers the room and starts the hop. Without a cell
    // it still shows, sorts and can be collected, on no cell.
    virtual void SetItemData(const Item& item, RoomController* spawnerRoom,
                             engine::Vec3 worldPosition);
    void UpdateSortingOrder() override;

    // A duration this drop grants instead of its item's own (StarDustItem's invincibility),
    // so the shared item definition is never written. Cleared by SetItemData and by going
    // back to the pools: a reused entity grants its item's own duration.
    void CarryDuration(float seconds) { carriedDuration_ = seconds; }
    std::optional<float> carriedDuration() const { return carriedDuration_; }

    // Applies the item to `collector` (the player gets its pickup, anyone else the generic
    // one), plays the pickup sound, leaves the cell and the room and goes back to the pools.
    // It stops being collectable first, so a second contact in the same frame does nothing.
    void BeCollected(Character& collector);
    // The sound layer's drop sound, nothing without one.
    void PlayDropSound();
    // The key of the item's kind: empty without item data.
    std::string GetDropSoundKey() const;

    void ActiveOutLine();
    void DeActiveOutLine();
    void SetIconColor(engine::Color color);
    void CursorOn() {}
    void CursorOff() {}
    void ShopGetItem(int) {}
    bool IndexInMask(int index) const { return playerLayer.Contains(index); }
    // A little jump to a random point 0.1 to 0.3 away (1 s), then a random short wait.
    void PopMoveEvent();
    float startTime() const { return startTime_; }

    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void BeginSpawnSequence();
    void OnHopLanded();
    void StopSpriteAnimations();
    void SetColliderEnabled(bool enabled);
    void SetShadowVisible(bool visible);
    engine::Routine PopWait(float seconds);

    const Item* item_ = nullptr;
    std::optional<float> carriedDuration_;
    RoomController* parentRoom_ = nullptr;
    int initialYPosition_ = 0;
    bool isCollectable_ = false;
    engine::Collider2D* collider_ = nullptr;
    engine::GameObject* shadow_ = nullptr;
    engine::Transform* spriteChild_ = nullptr;
    engine::Sequence hop_;
    engine::TweenHandle float_;
    engine::TweenHandle pop_;
    float startTime_ = 0;
    float currentSpeed_ = 0;
};
