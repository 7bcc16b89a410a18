#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine::ui {

// A drag's pointer: where it is (pixels, y down), where its press began and its move since the
// event before.
struct DragEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
};

// Asks for the drag events of the pointers that press on its object (or on anything under it
// that is not itself asking): a press lands on the topmost raycast target under the pointer
// (UiDrawSystem::RaycastAll), and the nearest DragEvents on it or above it, enabled and
// allowed input by its canvas groups, takes the press. Once that pointer has moved
// kDragThreshold pixels, onBeginDrag comes, then onDrag with every move, and at the lift
// onDrop on the DragEvents the pointer is over (the nearest one above the topmost target
// under it that is not part of the dragged object), then onEndDrag on the dragged one. A
// press that never moved far enough is no drag: none of the four come. Disabling the
// dragged component ends its drag at once (onEndDrag, no drop).
class DragEvents final : public Component {
  public:
    static constexpr float kDragThreshold = 4;

    Delegate<void(const DragEventData&)> onBeginDrag;
    Delegate<void(const DragEventData&)> onDrag;
    Delegate<void(const DragEventData&)> onEndDrag;
    Delegate<void(const DragEventData&)> onDrop;

    bool dragging() const { return dragging_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class DragDispatcher;
    bool dragging_ = false;
};

// The one listener to the platform's pointer events that hands out the drag events; made by
// the first DragEvents.
class DragDispatcher : public RuntimeService {
  public:
    explicit DragDispatcher(Runtime& runtime);

    // Ends the drags of `events` (it is going).
    void Forget(DragEvents& events);
    // Whether the pointer's latest press turned into a drag (of a DragEvents or a scroll view):
    // its lift is then no click.
    bool WasDragged(int pointerId) const { return dragged_.contains(pointerId); }
    void MarkDragged(int pointerId) { dragged_.insert(pointerId); }

  private:
    struct Press {
        Ref<DragEvents> target;
        Vec2 pressPosition;
        Vec2 last;
        bool dragging = false;
    };

    void OnPlatformEvent(const PlatformEvent& event);
    // The DragEvents the topmost hit under `point` belongs to, skipping hits inside `skip`.
    DragEvents* TargetAt(Vec2 point, const GameObject* skip);

    Runtime& runtime_;
    Subscription subscription_;
    std::map<int, Press> presses_;
    std::set<int> dragged_;
    std::vector<GameObject*> hits_;
};

}  // namespace engine::ui
