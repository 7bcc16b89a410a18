#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_types.h"

namespace engine {
struct PlatformEvent;
class Renderer;
}  // namespace engine

// Where the pad's presses go. In the game that is player 0's controller, looked up at every
// press so a player swap needs no re-wiring; tests put a recorder here.
class IVirtualMoveTarget {
  public:
    virtual ~IVirtualMoveTarget() = default;
    virtual void VirtualMoveStart(Direction dir) = 0;
    virtual void VirtualMoveCancel(Direction dir) = 0;
};

// The on-screen four-way pad for the mouse and touch: four arrow buttons in the lower-left
// corner, drawn in screen space over the world and sized from the screen's shorter side.
//
// A pointer that goes down on a button holds it; sliding onto another button moves the hold
// there (the old direction is cancelled before the new one starts), sliding off or lifting
// lets go. A pointer that went down elsewhere is never taken, so a drag begun over the
// world does not press the pad. Every pointer (the mouse, each finger) is followed by its
// id, and a button stays held while any pointer is on it: each direction starts once when
// its first pointer arrives and is cancelled once when its last one leaves.
//
// Hidden (`visible` false) it neither draws nor takes pointers. Hiding it, or the window
// losing focus (a lift may then never be reported), lets go of what it holds. Disabling
// it lets go of everything and cancels all four directions, Up, Down, Left, Right, so no
// press outlives the pad whatever the controller believed was held.
class OnScreenPad : public engine::Component {
  public:
    // Over the world pass (-1000); popups and transitions should draw above this.
    static constexpr int kDrawHookOrder = 100;
    // The buttons in the order Layout returns them.
    static constexpr std::array<Direction, 4> kButtons{Direction::Up, Direction::Down,
                                                       Direction::Left, Direction::Right};
    // Proportions of the screen's shorter side.
    static constexpr float kButtonFraction = 0.1f;
    static constexpr float kGapFraction = 0.012f;
    static constexpr float kMarginFraction = 0.06f;

    static constexpr engine::Color kRestColor{0.08f, 0.09f, 0.12f, 0.45f};
    static constexpr engine::Color kLitColor{0.96f, 0.78f, 0.32f, 0.85f};
    static constexpr engine::Color kOutlineColor{1, 1, 1, 0.35f};
    static constexpr engine::Color kArrowColor{1, 1, 1, 0.9f};
    static constexpr engine::Color kLitArrowColor{0.1f, 0.08f, 0.04f, 0.95f};

    bool visible = true;
    // The window's rule: the pad stays hidden until a touch or a mouse press lands on the
    // play area, and hides again at the next key or gamepad button, so a player at a
    // keyboard never sees it. The revealing press is taken as any other press.
    bool revealOnPointer = false;

    TESSERA_FIELDS(visible, revealOnPointer)

    // The button rectangles in screen pixels (y down), in kButtons order.
    static std::array<engine::Rect, 4> Layout(engine::Int2 screenSize);
    // The button under `point`, or Direction::Common when there is none.
    static Direction ButtonAt(engine::Int2 screenSize, engine::Vec2 point);

    void SetVisible(bool show);
    bool IsHeld(Direction dir) const;
    // Null sends presses to player 0's controller again. The target must outlive the pad
    // or be replaced before it goes.
    void SetTarget(IVirtualMoveTarget* target) { target_ = target; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Whether a raycast-blocking interface element (a popup, its dim) lies under the point:
    // a press there is the interface's, not the pad's.
    bool OnInterface(engine::Vec2 point);
    std::vector<engine::GameObject*> interfaceHits_;
    void OnPlatformEvent(const engine::PlatformEvent& event);
    void MovePointer(int pointerId, Direction over);
    void LetGoOfAll();
    void Hold(Direction dir);
    void Release(Direction dir);
    void StartMove(Direction dir);
    void CancelMove(Direction dir);
    void Draw(engine::Renderer& renderer) const;
    engine::Int2 ScreenSize() const;

    IVirtualMoveTarget* target_ = nullptr;
    engine::Runtime* runtime_ = nullptr;
    engine::Runtime::HookId drawHook_ = 0;
    engine::HandlerId eventHandler_{};
    // Pointers taken by the pad, with the button each is over (Common between buttons).
    std::map<int, Direction> pointers_;
    // Pointers on each button, in kButtons order.
    std::array<int, 4> holders_{};
};
