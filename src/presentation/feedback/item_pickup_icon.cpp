/*
 * Pops an icon sprite at a world position, raises it while it fades, and recycles the view that
 * drew it. The manager takes a view from its pool, which switches it on, and then calls Play;
 * Update computes the scale, height and alpha from the elapsed time until the timeline ends. The
 * view then asks the manager to release it, which switches it off and queues it for the next icon.
 * The manager also offers itself through GameServices for as long as it lives.
 */
#include "presentation/feedback/item_pickup_icon.h"


#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "presentation/feedback/damage_number_manager.h"
#include "presentation/feedback/feedback_motion.h"

namespace {

feedback_motion::Timeline TimelineOf(const ItemPickupMotion& motion) {
    return {motion.PopDuration, motion.MoveDuration, motion.FadeDuration};
}

}  // namespace

void ItemPickupIconView::Initialize(ItemPickupIconManager* owner) {
    owner_ = owner;
    // A repeated call changes the owner but keeps the existing child, so a view has one icon
    // renderer.
    if (!icon_) {
        engine::GameObject& child =
            engine::Runtime::Current().CreateGameObject("Icon", &gameObject());
        auto& renderer = child.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingLayer(DamageNumberManager::kSortingLayer);
        renderer.SetSortingOrder(101);
        icon_ = &renderer;
    }
}

void ItemPickupIconView::Play(const std::string& icon, engine::Vec3 start,
                              const ItemPickupMotion& motion) {
    // The pool already counts this view as active when Play runs, so a view with nothing to draw
    // has to be handed back here or it would stay out.
    if (icon.empty() || !icon_) {
        if (owner_) owner_->Release(this);
        return;
    }
    start_ = start;
    height_ = 0;
    icon_->SetSprite(icon);
    icon_->SetColor(icon_->color().WithAlpha(1));
    icon_->gameObject().SetActive(true);
    motion_ = motion;
    time_ = 0;
    playing_ = true;
    transform().SetPosition(start);
    transform().SetLocalScale({motion.StartScale, motion.StartScale, 1});
}

void ItemPickupIconView::OnDisable() {
    playing_ = false;
    height_ = 0;
}

void ItemPickupIconView::Update() {
    if (!playing_) return;
    time_ += engine::Time::deltaTime();
    const feedback_motion::Timeline line = TimelineOf(motion_);
    // The resting scale is StartScale, not 1, so the icon settles back to the size it began with.
    const float scale =
        line.Scale(time_, motion_.StartScale, motion_.StartScale * motion_.PopScale);
    transform().SetLocalScale({scale, scale, 1});
    height_ = motion_.MoveHeight * line.Move(time_);
    transform().SetPosition(start_ + engine::Vec3{0, height_, 0});
    if (icon_) icon_->SetColor(icon_->color().WithAlpha(line.Alpha(time_)));
    // With the default motion the fade starts at 0.15 + 0.3 = 0.45 s and the end falls at 0.15 +
    // 0.8 = 0.95 s.
    if (time_ >= line.end()) {
        playing_ = false;
        if (owner_) owner_->Release(this);
    }
}

void ItemPickupIconManager::OnSingletonAwake() {
    // Defined ahead of the preload, because MakeView puts each icon's renderer on this layer.
    engine::SortingLayers::Define(DamageNumberManager::kSortingLayer,
                                  DamageNumberManager::kSortingLayerOrder);
    for (int i = 0; i < preloadCount; ++i)
        views_.Add(MakeView());
    engine::Runtime::Current().Service<GameServices>().Provide<IItemPickupIconManager>(*this,
                                                                                       *this);
}

void ItemPickupIconManager::OnSingletonDestroy() {
    // The runtime may already be gone at teardown, in which case there is no service left to
    // withdraw from.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IItemPickupIconManager>(*this);
}

ItemPickupIconView* ItemPickupIconManager::MakeView() {
    engine::GameObject& object =
        engine::Runtime::Current().CreateGameObject("ItemPickupIcon", &gameObject());
    auto& view = object.AddComponent<ItemPickupIconView>();
    view.Initialize(this);
    // A preloaded view waits switched off. One made on demand is switched on again by the pool's
    // Take.
    object.SetActive(false);
    return &view;
}

void ItemPickupIconManager::ShowItemIcon(const std::string& icon, engine::Vec3 worldPosition) {
    ShowItemIcon(icon, worldPosition, std::nullopt);
}

void ItemPickupIconManager::ShowItemIcon(const std::string& icon, engine::Vec3 worldPosition,
                                         std::optional<ItemPickupMotion> motion) {
    if (icon.empty()) {
        engine::Log::Warning("[ItemPickupIconManager] Item icon is null.");
        return;
    }
    // The pool makes a further view when none is waiting, so preloadCount is a starting stock and
    // not a limit.
    ItemPickupIconView* view = views_.Take([this] { return MakeView(); });
    view->Play(icon, worldPosition, motion.value_or(defaultMotion));
}

void ItemPickupIconManager::Release(ItemPickupIconView* view) {
    views_.Release(view);
}
