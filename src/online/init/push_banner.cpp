/*
 * Shows received notifications in a banner and passes a tapped one back to FCMManager. Awake finds
 * the parts and hides the banner, Start subscribes, and Show fills the labels and starts the timer
 * held in hideRoutine_. The timer, Hide or a click takes the banner down.
 */
#include "online/init/push_banner.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "online/init/fcm_manager.h"

namespace {

// Null when the path finds nothing or the object has no T; callers test each part, so a missing
// label does not stop the rest.
template <class T>
T* ComponentAt(engine::Transform& root, const std::string& path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void PushBannerUI::Awake() {
    engine::Transform* found = transform().Find(banner);
    bannerObject_ = found ? &found->gameObject() : nullptr;
    titleText_ = ComponentAt<engine::ui::Text>(transform(), title);
    bodyText_ = ComponentAt<engine::ui::Text>(transform(), body);
    button_ = ComponentAt<engine::ui::Button>(transform(), banner);
    if (!bannerObject_)
        engine::Log::Warning("[PushBanner] no banner object at '", banner,
                             "': notifications are only logged");
    if (button_) clickHandler_ = button_->onClick.Add([this] { OnClick(); });
    Hide();
}

void PushBannerUI::Start() {
    // The push component wakes in the same scene; by the first Start every object is awake.
    if (FCMManager* push = FCMManager::Instance())
        receivedHandler_ = push->OnNotificationReceived.Add(
            [this](const engine::PushNotification& notification) { Show(notification); });
}

void PushBannerUI::OnDestroy() {
    // The push component may be gone first, so it is looked up again rather than kept.
    if (FCMManager* push = FCMManager::Instance();
        push && receivedHandler_ != engine::HandlerId::None)
        push->OnNotificationReceived.Remove(receivedHandler_);
    receivedHandler_ = engine::HandlerId::None;
}

bool PushBannerUI::shown() const {
    engine::GameObject* object = bannerObject_.get();
    return object && object->activeSelf();
}

void PushBannerUI::Show(const engine::PushNotification& notification) {
    current_ = notification;
    if (!bannerObject_) return;
    if (titleText_) titleText_->SetText(notification.title);
    if (bodyText_) bodyText_->SetText(notification.body);
    bannerObject_->SetActive(true);
    // The old timer must stop first: with 4 s to show, a notification arriving at 3 s would
    // otherwise vanish after 1 s.
    hideRoutine_.Stop();
    hideRoutine_ = StartRoutine(HideLater(showSeconds));
}

void PushBannerUI::Hide() {
    hideRoutine_.Stop();
    if (engine::GameObject* object = bannerObject_.get()) object->SetActive(false);
}

engine::Routine PushBannerUI::HideLater(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Hides the object directly, because Hide() would stop the very routine that is running here.
    if (engine::GameObject* object = bannerObject_.get()) object->SetActive(false);
}

void PushBannerUI::OnClick() {
    if (!shown()) return;
    // A copy, so the tapped notification stays the same if a new one replaces current_ while the
    // link is opened.
    const engine::PushNotification tapped = current_;
    Hide();
    if (FCMManager* push = FCMManager::Instance()) push->OpenNotification(tapped);
}
