/*
 * Shows a blessing's icon for a limited time whenever the event manager reports an activation.
 * Awake looks up the parts that were not given and hides the base. The handler is registered on
 * enable and removed on disable, and each activation stops the running routine before it starts
 * another, so one display at a time decides when the base goes away.
 */
#include "presentation/info/bless_effect_visualizer.h"

#include "core/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace {

engine::ui::Image* ImageAt(engine::Transform& root, const char* path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void BlessEffectVisualizer::Awake() {
    if (!baseObject)
        if (engine::Transform* base = transform().Find("Base")) baseObject = &base->gameObject();
    if (!imageBase) imageBase = ImageAt(transform(), "Base/Image");
    if (!imageSub1) imageSub1 = ImageAt(transform(), "Base/Sub1");
    if (!imageSub2) imageSub2 = ImageAt(transform(), "Base/Sub2");
    if (baseObject) baseObject->SetActive(false);
}

void BlessEffectVisualizer::OnEnable() {
    if (auto* events = EventManager::TryGetInstance()) {
        handler_ = events->OnBlessingEffectActivated.Add(
            [this](const std::string& icon) { OnEffectActivated(icon); });
        subscribed_ = true;
    }
}

void BlessEffectVisualizer::OnDisable() {
    // The flag keeps Remove from running with an id that Add never returned, as when no event
    // manager existed at enable.
    if (subscribed_)
        if (auto* events = EventManager::TryGetInstance())
            events->OnBlessingEffectActivated.Remove(handler_);
    subscribed_ = false;
    StopRoutine(currentEffectCoroutine_);
    currentEffectCoroutine_ = {};
    // The stopped routine never reaches its own hiding line, so the base is hidden here.
    if (baseObject) baseObject->SetActive(false);
}

void BlessEffectVisualizer::OnEffectActivated(const std::string& icon) {
    StopRoutine(currentEffectCoroutine_);
    currentEffectCoroutine_ = StartRoutine(Display(icon));
}

// The icon comes by value: the routine's frame then owns its copy.
engine::Routine BlessEffectVisualizer::Display(std::string icon) {
    engine::Ref<BlessEffectVisualizer> self(this);
    for (engine::ui::Image* image : {imageBase.get(), imageSub1.get(), imageSub2.get()})
        if (image) image->SetSprite(icon);
    if (baseObject) baseObject->SetActive(true);
    co_await engine::WaitForSeconds(displayDuration);
    // The component may be destroyed during the wait, and its members must not be touched then.
    if (!self) co_return;
    if (baseObject) baseObject->SetActive(false);
}

bool BlessEffectVisualizer::showing() const {
    return baseObject && baseObject->activeSelf();
}
