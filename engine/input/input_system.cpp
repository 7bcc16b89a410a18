/*
 * Queues input events as the platform delivers them and once a frame applies them to the device
 * state, the pointer list and the action maps. AfterEvents raises the frame serial, updates the
 * maps, then drains the queue, stamping presses and releases with the serial. Map callbacks may
 * add or remove maps meanwhile, so while updating_ is above zero a removal only empties its slot,
 * and the slots are swept once the count is back at zero.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Decides what gets queued: a type not listed here never reaches the device state.
bool IsInputEvent(PlatformEvent::Type type) {
    using Type = PlatformEvent::Type;
    switch (type) {
        case Type::KeyDown:
        case Type::KeyUp:
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
        case Type::GamepadAxisMoved:
        case Type::GamepadConnected:
        case Type::GamepadDisconnected:
        case Type::JoystickAxisMoved:
        case Type::JoystickConnected:
        case Type::JoystickDisconnected:
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    eventSubscription_ =
        Subscription::Attach(runtime.onPlatformEvent, this, &InputSystem::OnPlatformEvent);
    hook_ = runtime.AddFrameHook(
        FramePhase::AfterEvents, [this] { AfterEvents(); }, kFrameHookOrder);
}

InputSystem::~InputSystem() {
    // The hook's lambda holds this, so it must not outlive the object.
    runtime_.RemoveFrameHook(hook_);
}

bool InputSystem::WasKeyPressedThisFrame(Key key) const {
    // A release does not clear the press stamp: a key pressed and released in frame 7 has both
    // stamps at 7, and both queries answer true.
    return size_t(key) < keyPressedFrame_.size() && ThisFrame(keyPressedFrame_[size_t(key)]);
}

bool InputSystem::WasKeyReleasedThisFrame(Key key) const {
    return size_t(key) < keyReleasedFrame_.size() && ThisFrame(keyReleasedFrame_[size_t(key)]);
}

bool InputSystem::WasButtonPressedThisFrame(GamepadButton button) const {
    return size_t(button) < buttonPressedFrame_.size() &&
           ThisFrame(buttonPressedFrame_[size_t(button)]);
}

bool InputSystem::IsPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const PointerState& p) { return p.down; });
}

void InputSystem::OnPlatformEvent(const PlatformEvent& event) {
    if (IsInputEvent(event.type)) pending_.push_back(event);
}

void InputSystem::AfterEvents() {
    ++frame_;
    ++updating_;
    // Once before the events: arms maps enabled since the last update (their initial
    // state check) and applies changed scheme filters, even on a frame with no input.
    UpdateMaps();

    std::vector<PlatformEvent> events;
    // Events arriving while callbacks run land in the emptied pending_ and wait for the next
    // frame, so this loop's list cannot change under it.
    events.swap(pending_);
    for (const PlatformEvent& e : events) {
        using Type = PlatformEvent::Type;
        if (e.type == Type::PointerDown || e.type == Type::PointerUp ||
            e.type == Type::PointerMove) {
            ApplyPointer(e);
            continue;
        }
        // Repeats stop here, without a stamp or a map update. Apply has also checked the index by
        // now, which the stamp writes below rely on.
        if (!state_.Apply(e)) continue;
        if (e.type == Type::KeyDown) keyPressedFrame_[size_t(e.key)] = frame_;
        if (e.type == Type::KeyUp) keyReleasedFrame_[size_t(e.key)] = frame_;
        if (e.type == Type::GamepadButtonDown) buttonPressedFrame_[size_t(e.button)] = frame_;
        UpdateMaps();
    }

    --updating_;
    FlushRemovedMaps();
}

void InputSystem::ApplyPointer(const PlatformEvent& event) {
    lastPointerPosition_ = event.position;
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.id == event.pointerId; });
    if (it == pointers_.end()) {
        // Starts as not down, so a PointerDown that introduces a pointer still counts as a press.
        pointers_.push_back(PointerState{event.pointerId, event.position, false});
        it = pointers_.end() - 1;
    }
    it->position = event.position;
    switch (event.type) {
        case PlatformEvent::Type::PointerDown:
            if (!it->down) pointerPressedFrame_ = frame_;
            it->down = true;
            break;
        case PlatformEvent::Type::PointerUp:
            if (it->down) pointerReleasedFrame_ = frame_;
            it->down = false;
            // A lifted finger is gone; the mouse keeps hovering.
            if (event.pointerId != 0) pointers_.erase(it);
            break;
        default:
            break;
    }
}

void InputSystem::UpdateMaps() {
    // Indexed rather than iterated, because a callback may call AddMap and reallocate maps_. The
    // size is read again each pass, so a map added meanwhile is reached in the same sweep.
    for (size_t i = 0; i < maps_.size(); ++i) {
        InputActionMap* map = maps_[i].get();
        if (map && map->enabled()) map->Update(state_);
    }
}

void InputSystem::FlushRemovedMaps() {
    if (updating_ > 0) return;
    std::erase(maps_, nullptr);
    removedMaps_.clear();
}

InputActionMap& InputSystem::AddMap(InputActionMap map) {
    // Done before the move, while the name is still in place. A replacement goes to the end of the
    // search order.
    RemoveMap(map.name());
    maps_.push_back(std::make_unique<InputActionMap>(std::move(map)));
    return *maps_.back();
}

InputActionMap* InputSystem::FindMap(std::string_view name) {
    for (auto& map : maps_)
        if (map && map->name() == name) return map.get();
    return nullptr;
}

bool InputSystem::RemoveMap(std::string_view name) {
    InputActionMap* map = FindMap(name);
    if (!map) return false;
    // Counted as an update, so a canceled handler that removes maps only marks them.
    ++updating_;
    map->Disable();
    // Searched for only after Disable, whose handlers may have added maps or already removed this
    // one; in that case no slot matches and nothing is moved twice.
    for (auto& slot : maps_) {
        if (slot.get() == map) {
            removedMaps_.push_back(std::move(slot));  // leaves a null slot
            break;
        }
    }
    --updating_;
    FlushRemovedMaps();
    return true;
}

InputAction* InputSystem::FindAction(std::string_view path) {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (auto& map : maps_)
        if (map)
            if (InputAction* action = map->FindAction(path)) return action;
    return nullptr;
}

void InputSystem::SetControlScheme(const std::optional<std::string>& scheme) {
    // Reaches the maps held now; AddMap does not pass an earlier scheme on.
    for (auto& map : maps_)
        if (map) map->SetControlScheme(scheme);
}

}  // namespace engine
