/*
 * Declares the icon view, its motion settings and the manager that pools the views. Callers use
 * ShowItemIcon; Initialize, Play and Release form the private conversation between manager and
 * view, in that order.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "presentation/feedback/view_pool.h"

namespace engine {
class SpriteRenderer;
}
class ItemPickupIconManager;

// Durations are in seconds. PopScale multiplies StartScale, so the defaults peak at 0.7 x 1.2 =
// 0.84. The move and the settling both begin once the pop is over.
struct ItemPickupMotion {
    float StartScale = 0.7f;
    float PopScale = 1.2f;
    float PopDuration = 0.15f;
    float MoveHeight = 0.45f;
    float MoveDuration = 0.8f;
    float FadeDuration = 0.5f;
};

// A picked-up item's icon: it pops from StartScale, settles while it rises MoveHeight and
// fades out with the rise (from the rise's start when the fade is the longer one).
class ItemPickupIconView final : public engine::Component {
  public:
    void Initialize(ItemPickupIconManager* owner);
    void Play(const std::string& icon, engine::Vec3 start, const ItemPickupMotion& motion);

    engine::SpriteRenderer* iconRenderer() const { return icon_.get(); }
    float currentHeight() const { return height_; }
    bool playing() const { return playing_; }

  protected:
    void OnDisable() override;
    void Update() override;

  private:
    ItemPickupIconManager* owner_ = nullptr;
    engine::Ref<engine::SpriteRenderer> icon_;
    engine::Vec3 start_;
    // A copy taken by Play, so later changes to the manager's defaultMotion do not disturb an icon
    // already in flight.
    ItemPickupMotion motion_;
    float height_ = 0;
    float time_ = 0;
    bool playing_ = false;
};

class ItemPickupIconManager final : public Singleton<ItemPickupIconManager>,
                                    public IItemPickupIconManager {
  public:
    ItemPickupIconManager() { autoCreateIfMissing = false; }

    // Read once at wake; a later change has no effect on the pool.
    int preloadCount = 5;
    ItemPickupMotion defaultMotion;

    void ShowItemIcon(const std::string& icon, engine::Vec3 worldPosition) override;
    // Without a motion, defaultMotion is used.
    void ShowItemIcon(const std::string& icon, engine::Vec3 worldPosition,
                      std::optional<ItemPickupMotion> motion);
    // Called by a view when it finishes or has nothing to show. Releasing a view that is not out
    // does nothing.
    void Release(ItemPickupIconView* view);

    const std::vector<engine::Ref<ItemPickupIconView>>& activeViews() const {
        return views_.active();
    }
    size_t pooledCount() const { return views_.pooledCount(); }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    ItemPickupIconView* MakeView();

    ViewPool<ItemPickupIconView> views_;
};
