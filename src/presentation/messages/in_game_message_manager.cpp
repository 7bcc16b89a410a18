/*
 * Shows short-lived and persistent text messages in the world through a pool of reusable views.
 * The Show methods check their input and lead to SpawnMessage, which takes a view for a new
 * message or rewrites the one an anchor already has. GetView moves a view from pooled_ to active_,
 * and Release moves it back; Release runs from the callback given in MakeView or once a persistent
 * message has finished hiding. persistent_ ties anchors to their views, and LateUpdate clears
 * entries whose anchor is gone.
 */
#include "presentation/messages/in_game_message_manager.h"

#include <algorithm>

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/render/camera.h"
#include "engine/util/log.h"
#include "presentation/messages/in_game_message_view.h"
#include "presentation/messages/world_space_canvas_root.h"

namespace {
// Shown for a persistent message whose key or text is empty; a floating message with empty input
// is dropped instead.
constexpr const char* kNoId = "no_id";
}

void InGameMessageManager::OnSingletonAwake() {
    engine::Transform* parent = GetParentFor(false);
    for (int i = 0; i < preloadCount; ++i)
        ReturnToPool(MakeView(parent));
    // Registered after the preload, so callers that come through GameServices find the pool
    // already filled.
    engine::Runtime::Current().Service<GameServices>().Provide<IInGameMessageManager>(*this, *this);
}

void InGameMessageManager::OnSingletonDestroy() {
    // The runtime may already be gone at this point, and then there is nothing to withdraw from.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IInGameMessageManager>(*this);
    pooled_.clear();
    active_.clear();
    persistent_.clear();
}

engine::Transform* InGameMessageManager::GetParentFor(bool persistent) {
    // Persistent and floating messages live on separate layers of the shared canvas. Without that
    // canvas both kinds go under this object.
    if (WorldSpaceCanvasRoot* canvas = WorldSpaceCanvasRoot::TryGetInstance())
        return canvas->GetLayerRoot(persistent ? WorldSpaceCanvasLayer::PersistentMessages
                                               : WorldSpaceCanvasLayer::FloatingMessages);
    return &transform();
}

engine::Camera* InGameMessageManager::ActiveCamera() {
    // The reference tests false once its camera is destroyed, so the next message looks up the
    // main camera again.
    if (cachedCamera_) return cachedCamera_.get();
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        // GetView asks for a camera with each message, so the flag keeps a scene without one from
        // repeating the warning.
        if (!warnedNoCamera_)
            engine::Log::Warning(
                "[InGameMessageManager] No main camera found; call RegisterCamera to face one.");
        warnedNoCamera_ = true;
        return nullptr;
    }
    cachedCamera_ = main;
    if (WorldSpaceCanvasRoot* canvas = WorldSpaceCanvasRoot::TryGetInstance())
        canvas->RegisterCamera(main, false);
    return main;
}

void InGameMessageManager::RegisterCamera(engine::Camera* camera, bool overrideCached) {
    // The first camera is always accepted; after that, a living cached camera is replaced only
    // when the caller asks to override it.
    if (!camera || (cachedCamera_ && !overrideCached)) return;
    cachedCamera_ = camera;
    if (WorldSpaceCanvasRoot* canvas = WorldSpaceCanvasRoot::TryGetInstance())
        canvas->RegisterCamera(camera, overrideCached);
    // Views on show were given their camera when they left the pool, so they must be told about
    // the new one or they keep the old.
    for (const auto& view : active_)
        if (view) view->AssignCamera(camera);
    for (const auto& view : pooled_)
        if (view) view->AssignCamera(camera);
}

InGameMessageView* InGameMessageManager::MakeView(engine::Transform* parent) {
    engine::GameObject& object =
        engine::Runtime::Current().CreateGameObject("InGameMessage", &parent->gameObject());
    auto& view = object.AddComponent<InGameMessageView>();
    // The view calls this when its message is done, which is how a floating message finds its way
    // back to the pool.
    view.Initialize([this](InGameMessageView* done) { Release(done); });
    view.ResetView();
    // May be null for a view made during the preload; GetView assigns the active camera when the
    // view is used.
    view.AssignCamera(cachedCamera_.get());
    return &view;
}

void InGameMessageManager::ReturnToPool(InGameMessageView* view) {
    if (!view) return;
    view->ResetView();
    // Pooled views wait under the floating layer, even those that last showed a persistent
    // message.
    view->transform().SetParent(GetParentFor(false), false);
    // Added at the back while GetView takes from the front, so the views are used in turn.
    pooled_.emplace_back(view);
}

void InGameMessageManager::Release(InGameMessageView* view) {
    auto it = std::find(active_.begin(), active_.end(), engine::Ref(view));
    // Taken out of the active list before pooling, so a view is not in both lists at once.
    if (it != active_.end()) active_.erase(it);
    ReturnToPool(view);
}

InGameMessageView* InGameMessageManager::GetView(bool persistent) {
    engine::Transform* parent = GetParentFor(persistent);
    // Views destroyed from outside leave dead references behind. Only those at the front are
    // dropped; any further back go when they get there.
    while (!pooled_.empty() && !pooled_.front())
        pooled_.pop_front();
    // The pool has no upper limit: preloadCount sets the starting size, and a new view is made
    // whenever none is free.
    if (pooled_.empty()) pooled_.emplace_back(MakeView(parent));
    InGameMessageView* view = pooled_.front().get();
    pooled_.pop_front();
    active_.emplace_back(view);
    view->transform().SetParent(parent, false);
    view->AssignCamera(ActiveCamera());
    return view;
}

std::string InGameMessageManager::ResolveLocalizedString(const std::string& entryKey) {
    if (entryKey.empty()) return kNoId;
    if (stringTableName.empty()) {
        engine::Log::Warning(
            "[InGameMessageManager] String table name is not configured. Falling back to entry "
            "key.");
        return entryKey;
    }
    auto* strings = engine::Runtime::Current().TryService<engine::Localization>();
    if (!strings) {
        engine::Log::Warning(
            "[InGameMessageManager] String lookup is not available. Falling back to entry key.");
        return entryKey;
    }
    const std::string& locale = strings->selectedLocale();
    // Both locales are asked, so a key found only in the fallback locale still counts as present.
    auto holds = [&](const std::string& table) {
        return strings->Has(locale, table, entryKey) ||
               strings->Has(engine::Localization::kFallbackLocale, table, entryKey);
    };
    // The main table wins over the extras, and among the extras the first one holding the key
    // wins, since table is no longer null after that.
    const std::string* table = holds(stringTableName) ? &stringTableName : nullptr;
    for (const std::string& extra : extraStringTables)
        if (!table && holds(extra)) table = &extra;
    if (!table) {
        engine::Log::Warning("[InGameMessageManager] Translation not found for key '", entryKey,
                             "' in table '", stringTableName, "'. Falling back to entry key.");
        return entryKey;
    }
    const std::string& text = strings->Get(*table, entryKey);
    // A translation that exists but is empty shows the key, so the message is never blank.
    return text.empty() ? entryKey : text;
}

void InGameMessageManager::ShowLocalizedMessage(const std::string& entryKey,
                                                engine::Transform* anchor,
                                                std::optional<engine::Color> color,
                                                std::optional<engine::Vec3> offset) {
    // Only the vertical part is used: an offset of (1, 2, 3) becomes a height of 2, and no offset
    // leaves the default height.
    ShowLocalizedMessage(entryKey, anchor, color,
                         offset ? std::optional<float>(offset->y) : std::nullopt);
}

void InGameMessageManager::ShowLocalizedMessage(const std::string& entryKey,
                                                engine::Transform* anchor,
                                                std::optional<engine::Color> color,
                                                std::optional<float> height) {
    if (entryKey.empty()) return;
    if (!anchor) {
        engine::Log::Warning("[InGameMessageManager] Anchor is null for localized key '", entryKey,
                             "'.");
        return;
    }
    // The anchor's position at this moment goes along with the anchor itself, so the view gets
    // both a starting point and something to refer to.
    SpawnMessage(ResolveLocalizedString(entryKey), anchor, anchor->position(), color, height,
                 false);
}

void InGameMessageManager::ShowLocalizedMessageAt(const std::string& entryKey,
                                                  engine::Vec3 position,
                                                  std::optional<engine::Color> color,
                                                  std::optional<float> height) {
    if (entryKey.empty()) return;
    SpawnMessage(ResolveLocalizedString(entryKey), nullptr, position, color, height, false);
}

void InGameMessageManager::ShowMessage(const std::string& rawMessage, engine::Transform* anchor,
                                       std::optional<engine::Color> color,
                                       std::optional<float> height) {
    if (rawMessage.empty()) return;
    if (!anchor) {
        engine::Log::Warning(
            "[InGameMessageManager] Anchor transform is null. Use the world-position overload "
            "instead.");
        return;
    }
    SpawnMessage(rawMessage, anchor, anchor->position(), color, height, false);
}

void InGameMessageManager::ShowMessageAt(const std::string& rawMessage, engine::Vec3 position,
                                         std::optional<engine::Color> color,
                                         std::optional<float> height) {
    if (rawMessage.empty()) return;
    SpawnMessage(rawMessage, nullptr, position, color, height, false);
}

void InGameMessageManager::ShowPersistentLocalizedMessage(const std::string& entryKey,
                                                          engine::Transform* anchor,
                                                          std::optional<engine::Color> color,
                                                          std::optional<float> height) {
    if (!anchor) {
        engine::Log::Warning("[InGameMessageManager] Persistent message requires a valid anchor.");
        return;
    }
    // The placeholder goes through the lookup like any other key, so a table entry for it would be
    // shown in its place.
    const std::string key = entryKey.empty() ? kNoId : entryKey;
    SpawnMessage(ResolveLocalizedString(key), anchor, anchor->position(), color, height, true);
}

void InGameMessageManager::ShowPersistentMessage(const std::string& message,
                                                 engine::Transform* anchor,
                                                 std::optional<engine::Color> color,
                                                 std::optional<float> height) {
    if (!anchor) {
        engine::Log::Warning("[InGameMessageManager] Persistent message requires a valid anchor.");
        return;
    }
    SpawnMessage(message.empty() ? kNoId : message, anchor, anchor->position(), color, height,
                 true);
}

InGameMessageView* InGameMessageManager::PersistentViewOf(const engine::Transform* anchor) const {
    for (const Persistent& entry : persistent_)
        if (entry.key == anchor && entry.anchor) return entry.view.get();
    return nullptr;
}

void InGameMessageManager::SpawnMessage(const std::string& text, engine::Transform* anchor,
                                        engine::Vec3 position, std::optional<engine::Color> color,
                                        std::optional<float> height, bool persistent) {
    // A given height replaces the default instead of adding to it: with a height of 3 the offset
    // is (0, 3, 0).
    const engine::Vec3 offset{0, height.value_or(defaultYOffset), 0};
    // Alpha is forced to 1, so any transparency in the caller's color is ignored.
    const engine::Color tint = color.value_or(engine::Color::White()).WithAlpha(1);
    if (!persistent) {
        InGameMessageView* view = GetView(false);
        view->SetTint(tint);
        view->ShowAnimated(text, anchor, position, offset);
        return;
    }
    // An anchor has one persistent message at a time, so a second call rewrites its view instead
    // of stacking another on top.
    if (InGameMessageView* existing = PersistentViewOf(anchor)) {
        existing->transform().SetParent(GetParentFor(true), true);
        existing->SetTint(tint);
        existing->UpdatePersistent(text, position, offset);
        return;
    }
    InGameMessageView* view = GetView(true);
    // The anchor is stored twice: the plain pointer to find the entry by, and a reference to its
    // object that turns null when the object is destroyed.
    persistent_.push_back({anchor, engine::Ref(&anchor->gameObject()), engine::Ref(view)});
    view->SetTint(tint);
    view->ShowPersistent(text, anchor, position, offset);
}

void InGameMessageManager::HidePersistentMessage(engine::Transform* anchor) {
    if (!anchor) return;
    auto it = std::find_if(persistent_.begin(), persistent_.end(),
                           [anchor](const Persistent& entry) { return entry.key == anchor; });
    if (it == persistent_.end()) return;
    // Copied out first, because erasing the entry would take its reference away.
    engine::Ref<InGameMessageView> view = it->view;
    // Erased before hiding starts, so LateUpdate cannot hide this view a second time, and a new
    // message for the anchor gets a view of its own.
    persistent_.erase(it);
    if (!view) return;
    view->HidePersistent([this, view] {
        // The view may have been destroyed by the time hiding ends, so it is checked again here.
        if (view) Release(view.get());
    });
}

void InGameMessageManager::LateUpdate() {
    // An anchor destroyed without a hide: its message goes, and its view back to the pool.
    for (size_t i = 0; i < persistent_.size();) {
        // The index moves on only past living anchors, because an erase shifts the next entry into
        // place. If entry 1 of 3 is dead, i stays 1 and then meets the former entry 2.
        if (persistent_[i].anchor) {
            ++i;
            continue;
        }
        engine::Ref<InGameMessageView> view = persistent_[i].view;
        persistent_.erase(persistent_.begin() + long(i));
        if (view)
            view->HidePersistent([this, view] {
                // Goes back to the pool only after hiding has finished, the same way as in
                // HidePersistentMessage.
                if (view) Release(view.get());
            });
    }
}
