/*
 * Turns pointer downs, moves and lifts into begin, drag, drop and end calls. An accepted press is
 * stored per pointer in presses_ until its lift, while dragged_ keeps its mark beyond the lift,
 * until that pointer's next press, so a click handler can ask in either order. TargetAt picks the
 * receiver of both presses and drops.
 */
#include "engine/ui/drag_events.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

namespace {

bool Within(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// The nearest enabled DragEvents wins, starting with the object itself; disabled ones are passed
// over.
DragEvents* AskingAbove(GameObject* object) {
    for (; object; object = object->parent()) {
        auto* events = object->GetComponent<DragEvents>();
        if (events && events->isActiveAndEnabled()) return events;
    }
    return nullptr;
}

}  // namespace

void DragEvents::OnEnable() {
    Runtime::Current().Service<DragDispatcher>();
}

void DragEvents::OnDisable() {
    if (auto* dispatcher = Runtime::Current().TryService<DragDispatcher>())
        dispatcher->Forget(*this);
}

DragDispatcher::DragDispatcher(Runtime& runtime)
    : runtime_(runtime),
      subscription_(
          Subscription::Attach(runtime.onPlatformEvent, this, &DragDispatcher::OnPlatformEvent)) {}

void DragDispatcher::Forget(DragEvents& events) {
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (it->second.target.get() != &events) {
            ++it;
            continue;
        }
        Press press = it->second;
        it = presses_.erase(it);
        // A press still short of the threshold is dropped silently, since no onBeginDrag was sent
        // for it.
        if (press.dragging) {
            events.dragging_ = false;
            events.onEndDrag.Invoke({0, press.last, press.pressPosition, {}});
        }
    }
}

DragEvents* DragDispatcher::TargetAt(Vec2 point, const GameObject* skip) {
    auto& system = runtime_.Service<UiDrawSystem>();
    system.RaycastAll(point, hits_);
    for (GameObject* hit : hits_) {
        if (skip && Within(hit, skip)) continue;
        // The first hit outside `skip` settles it: if nothing on or above it asks for drags, the
        // result is null, even when a lower hit would have asked.
        return AskingAbove(hit);
    }
    return nullptr;
}

void DragDispatcher::OnPlatformEvent(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    if (event.type == Type::PointerDown) {
        // A repeated down for a pointer already held keeps the first press and its start point.
        if (presses_.contains(event.pointerId)) return;
        dragged_.erase(event.pointerId);
        DragEvents* target = TargetAt(event.position, nullptr);
        // A target refused by its groups ends the search; the press does not pass to a DragEvents
        // higher up.
        if (!target || !GroupsAllowInput(target->gameObject())) return;
        presses_[event.pointerId] = {target, event.position, event.position, false};
        return;
    }
    auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    DragEvents* target = press.target.get();
    if (!target || !target->isActiveAndEnabled()) {
        presses_.erase(it);
        return;
    }
    // Built before press.last is updated below, or delta would come out as zero.
    DragEventData data{event.pointerId, event.position, press.pressPosition,
                       event.position - press.last};
    if (event.type == Type::PointerMove) {
        press.last = event.position;
        if (!press.dragging) {
            Vec2 moved = event.position - press.pressPosition;
            // Distance is measured from the press point, not the last event, so slow moves add up:
            // (3, 2) is about 3.6 pixels and waits, (3, 3) is about 4.2 and starts the drag.
            if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < DragEvents::kDragThreshold)
                return;
            press.dragging = true;
            dragged_.insert(event.pointerId);
            target->dragging_ = true;
            target->onBeginDrag.Invoke(data);
            // A handler may have switched the target off.
            if (!press.target.get()) return;
        }
        target->onDrag.Invoke(data);
        return;
    }
    if (event.type == Type::PointerUp) {
        const bool dragging = press.dragging;
        Ref<DragEvents> dragged = press.target;
        // Erased before the handlers run, so a drop handler that disables the dragged component
        // finds no press in Forget and onEndDrag is not sent from there as well.
        presses_.erase(it);
        if (!dragging) return;
        if (DragEvents* drop = TargetAt(event.position, &target->gameObject()))
            if (GroupsAllowInput(drop->gameObject())) drop->onDrop.Invoke(data);
        // Read again through the Ref because the drop handler may have removed the component.
        if (DragEvents* still = dragged.get()) {
            still->dragging_ = false;
            still->onEndDrag.Invoke(data);
        }
    }
}

}  // namespace engine::ui
