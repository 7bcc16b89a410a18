#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_device_state.h"
#include "engine/math/vec.h"
#include "engine/platform/input_event.h"
#include "engine/util/delegate.h"

namespace engine {

// One pointer: the mouse (id 0) or a finger. Positions in window pixels, y down.
struct PointerState {
    int id = 0;
    Vec2 position;
    bool down = false;
};

// The runtime's input: device state kept from the platform's events, and the action
// maps updated from it. Get it with runtime.Service<InputSystem>(); create it before the
// first frame (the app does at boot), since keys pressed before it exists are unknown.
//
// Timing: the service collects the input events of frame step 1 as the runtime hands
// them out and applies them in its AfterEvents hook (order kFrameHookOrder), one event
// at a time, updating every enabled map after each. So a key pressed and released within
// one frame still starts and cancels its action, in that order, and all callbacks run in
// step 1, before any Update. The queries below answer for the state after step 1; the
// "this frame" ones are true from that step until the next frame's step 1.
class InputSystem : public RuntimeService {
  public:
    static constexpr int kFrameHookOrder = -100;  // before other AfterEvents hooks

    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // ---- keyboard and gamepad
    bool IsKeyDown(Key key) const { return state_.IsDown(key); }
    bool WasKeyPressedThisFrame(Key key) const;
    bool WasKeyReleasedThisFrame(Key key) const;
    bool IsButtonDown(GamepadButton button) const { return state_.IsDown(button); }
    bool WasButtonPressedThisFrame(GamepadButton button) const;
    float Axis(GamepadAxis axis) const { return state_.Axis(axis); }
    bool gamepadConnected() const { return state_.gamepadConnected; }
    const InputDeviceState& deviceState() const { return state_; }

    // ---- pointer (mouse and touch)
    // Where the last pointer event of any pointer happened.
    Vec2 PointerPosition() const { return lastPointerPosition_; }
    bool IsPointerDown() const;  // any pointer
    bool WasPointerPressedThisFrame() const { return ThisFrame(pointerPressedFrame_); }
    bool WasPointerReleasedThisFrame() const { return ThisFrame(pointerReleasedFrame_); }
    // Every pointer seen so far (fingers are dropped when lifted; the mouse stays).
    const std::vector<PointerState>& pointers() const { return pointers_; }

    // ---- action maps
    // Takes the map over; a map of the same name is replaced (disabled first). The maps
    // are destroyed with the service without firing canceled: at runtime teardown the
    // handlers' owners may already be gone.
    InputActionMap& AddMap(InputActionMap map);
    InputActionMap* FindMap(std::string_view name);
    // Disables and removes the map; during an update (from a callback) the removal
    // waits until the update is over, so the map's actions outlive their callbacks.
    // (A callback fired by a map.Disable() called directly must not remove that map.)
    bool RemoveMap(std::string_view name);
    // "Map/Action", or an action name searched in every map in order.
    InputAction* FindAction(std::string_view path);

    // Sets the scheme filter of every map.
    void SetControlScheme(const std::optional<std::string>& scheme);

  private:
    bool ThisFrame(uint64_t stamp) const { return stamp != 0 && stamp == frame_; }
    void OnPlatformEvent(const PlatformEvent& event);
    void AfterEvents();
    void ApplyPointer(const PlatformEvent& event);
    void UpdateMaps();
    void FlushRemovedMaps();

    Runtime& runtime_;
    Subscription eventSubscription_;
    Runtime::HookId hook_ = 0;

    InputDeviceState state_;
    std::vector<PlatformEvent> pending_;
    // The serial of the last frame whose events were applied; the "this frame" stamps
    // compare against it (0 = never).
    uint64_t frame_ = 0;
    std::array<uint64_t, size_t(Key::Count)> keyPressedFrame_{};
    std::array<uint64_t, size_t(Key::Count)> keyReleasedFrame_{};
    std::array<uint64_t, size_t(GamepadButton::Count)> buttonPressedFrame_{};

    std::vector<PointerState> pointers_;
    Vec2 lastPointerPosition_;
    uint64_t pointerPressedFrame_ = 0;
    uint64_t pointerReleasedFrame_ = 0;

    // A map removed during an update leaves a null slot here until the update ends.
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<std::unique_ptr<InputActionMap>> removedMaps_;
    int updating_ = 0;
};

}  // namespace engine
