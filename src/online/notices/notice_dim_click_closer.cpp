/*
 * Builds clicks from raw pointer events and forwards them to the notice view. While enabled it
 * listens to the runtime; a press whose first hit lies on this object or below it is remembered,
 * and the lift of that same pointer is tested again before OnPointerClick is called.
 */
#include "online/notices/notice_dim_click_closer.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/util/log.h"
#include "online/notices/notice_view.h"

void NoticeDimClickCloser::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    handler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& e) { OnPlatformEvent(e); });
}

void NoticeDimClickCloser::OnDisable() {
    // The handler captured `this`, so it must go before the component does.
    if (runtime_) runtime_->onPlatformEvent.Remove(handler_);
    runtime_ = nullptr;
    // Forgets a half-finished press, so a lift after re-enabling cannot complete it.
    pressedPointer_ = -1;
}

engine::GameObject* NoticeDimClickCloser::FirstHit(engine::Vec2 point) {
    auto* system = runtime_ ? runtime_->TryService<engine::ui::UiDrawSystem>() : nullptr;
    if (!system) return nullptr;
    static thread_local std::vector<engine::GameObject*> hits;
    system->RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front();
}

bool NoticeDimClickCloser::Mine(const engine::GameObject* hit) const {
    // Climbs the parents, so a hit on a nested child counts as the panel; a null hit gives false.
    for (; hit; hit = hit->parent())
        if (hit == &gameObject()) return true;
    return false;
}

void NoticeDimClickCloser::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    if (event.type == Type::PointerDown) {
        // -1 means no press is held; a second finger is ignored until the first lifts.
        if (pressedPointer_ < 0 && Mine(FirstHit(event.position)))
            pressedPointer_ = event.pointerId;
    } else if (event.type == Type::PointerUp && event.pointerId == pressedPointer_) {
        // Cleared before the hit test, so lifting elsewhere also ends the press.
        pressedPointer_ = -1;
        engine::GameObject* hit = FirstHit(event.position);
        if (!Mine(hit)) return;
        // Lives on the stack: the pointer is valid only during the call.
        NoticeClick click{hit, event.position};
        OnPointerClick(&click);
    }
}

void NoticeDimClickCloser::OnPointerClick(const NoticeClick* click) {
    engine::GameObject* clicked = click ? click->clickedObject : nullptr;
    engine::Log::Info("[NoticeDimClickCloser] OnPointerClick() called. noticeView=",
                      noticeView ? noticeView->gameObject().name() : std::string("null"),
                      ", eventData=", click ? "present" : "null",
                      ", clickedObject=", clicked ? clicked->name() : std::string("NULL"));
    if (!noticeView) {
        engine::Log::Warning("[NoticeDimClickCloser] noticeView is null!");
        return;
    }
    noticeView->OnDimClicked(click);
}
