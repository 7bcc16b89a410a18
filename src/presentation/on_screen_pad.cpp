/*
 * Turns pointer events into held directions and draws the arrows from the same layout the presses
 * are tested against. OnPlatformEvent keeps a map from pointer id to button; MovePointer changes
 * an entry and hands the change to Release and Hold, which count the pointers on each button. A
 * count rising from zero starts a move and one falling back to zero cancels it, at the set target
 * or else at player 0's controller. OnEnable hooks up events and drawing, and OnDisable unhooks
 * both before it cancels the moves.
 */
#include "presentation/on_screen_pad.h"

#include <algorithm>
#include <cmath>

#include "combat/player/player_controller.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/ui_draw_system.h"

namespace {

// Gives -1 for a direction that has no button. Hold and Release rely on this to do nothing for
// Direction::Common.
int IndexOf(Direction dir) {
    for (size_t i = 0; i < OnScreenPad::kButtons.size(); ++i)
        if (OnScreenPad::kButtons[i] == dir) return int(i);
    return -1;
}

PlayerController* PlayerZeroController() {
    GameManager* game = GameManager::TryGetInstance();
    engine::Component* player = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

// A triangle pointing `dir`, inset in `box`.
std::array<engine::Vec2, 3> Arrow(engine::Rect box, Direction dir) {
    const float cx = box.x + box.w / 2;
    const float cy = box.y + box.h / 2;
    const float r = std::min(box.w, box.h) * 0.28f;
    switch (dir) {
        case Direction::Up:
            return {{{cx, cy - r}, {cx + r, cy + r * 0.6f}, {cx - r, cy + r * 0.6f}}};
        case Direction::Down:
            return {{{cx, cy + r}, {cx - r, cy - r * 0.6f}, {cx + r, cy - r * 0.6f}}};
        case Direction::Left:
            return {{{cx - r, cy}, {cx + r * 0.6f, cy - r}, {cx + r * 0.6f, cy + r}}};
        default:
            return {{{cx + r, cy}, {cx - r * 0.6f, cy + r}, {cx - r * 0.6f, cy - r}}};
    }
}

}  // namespace

std::array<engine::Rect, 4> OnScreenPad::Layout(engine::Int2 screenSize) {
    // Whole pixels keep the edges crisp; the shorter side keeps the pad the same share of
    // the screen in landscape and portrait.
    const float shortSide = float(std::max(0, std::min(screenSize.x, screenSize.y)));
    // For 1920x1080 the shorter side is 1080: size 108, gap 13 (12.96 rounded), margin 65 (64.8
    // rounded) and step 121. The lowest row then starts at y = 1080 - 65 - 108 = 907, and the Up
    // button lies at (186, 665).
    const float size = std::round(shortSide * kButtonFraction);
    const float gap = std::round(shortSide * kGapFraction);
    const float margin = std::round(shortSide * kMarginFraction);
    const float step = size + gap;
    const float left = margin;
    const float bottom = float(screenSize.y) - margin - size;  // top of the lowest row
    auto cell = [&](int column, int row) {
        return engine::Rect{left + step * float(column), bottom - step * float(2 - row), size,
                            size};
    };
    // Columns count from the left and rows from the top, which makes a cross with an empty middle.
    // The order must stay that of kButtons, since ButtonAt and Draw use one index for both arrays.
    return {cell(1, 0), cell(1, 2), cell(0, 1), cell(2, 1)};
}

Direction OnScreenPad::ButtonAt(engine::Int2 screenSize, engine::Vec2 point) {
    const std::array<engine::Rect, 4> rects = Layout(screenSize);
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(point)) return kButtons[i];
    return Direction::Common;
}

bool OnScreenPad::OnInterface(engine::Vec2 point) {
    // While the pad is disabled, or when there is no draw system, no interface is taken to be in
    // the way.
    auto* system = runtime_ ? runtime_->TryService<engine::ui::UiDrawSystem>() : nullptr;
    if (!system) return false;
    system->RaycastAll(point, interfaceHits_);
    return !interfaceHits_.empty();
}

void OnScreenPad::SetVisible(bool show) {
    visible = show;
    if (!show) LetGoOfAll();
}

bool OnScreenPad::IsHeld(Direction dir) const {
    const int index = IndexOf(dir);
    return index >= 0 && holders_[size_t(index)] > 0;
}

void OnScreenPad::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    // Overrides whatever `visible` was set to, so each enable starts hidden under this rule.
    if (revealOnPointer) visible = false;
    drawHook_ = runtime_->AddFrameHook(
        engine::FramePhase::Draw, [this] { Draw(runtime_->platform().GetRenderer()); },
        kDrawHookOrder);
    eventHandler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& event) { OnPlatformEvent(event); });
}

void OnScreenPad::OnDisable() {
    if (runtime_) {
        runtime_->RemoveFrameHook(drawHook_);
        runtime_->onPlatformEvent.Remove(eventHandler_);
        // Cleared before the cancels below, because Hold does nothing without a runtime: a target
        // that reacts to a cancel cannot start a new move here.
        runtime_ = nullptr;
    }
    pointers_.clear();
    holders_.fill(0);
    // Goes straight to CancelMove: with the counts already at zero, Release would return without
    // telling the target.
    for (Direction dir : kButtons)
        CancelMove(dir);
}

void OnScreenPad::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    if (revealOnPointer) {
        if (event.type == Type::KeyDown || event.type == Type::GamepadButtonDown) {
            SetVisible(false);
            return;
        }
        // There is no return after revealing, so the same press goes on to the switch below and
        // can hold a button at once.
        if (!visible && event.type == Type::PointerDown && !OnInterface(event.position))
            visible = true;
    }
    // A field set straight from data or code skips SetVisible; catch up here.
    if (!visible) {
        LetGoOfAll();
        return;
    }
    switch (event.type) {
        case Type::PointerDown: {
            if (pointers_.contains(event.pointerId)) return;  // a repeated down changes nothing
            const Direction over = ButtonAt(ScreenSize(), event.position);
            // The button test comes first, so the interface raycast runs only for presses that
            // land on a button.
            if (over == Direction::Common || OnInterface(event.position)) return;
            // Entered as Common so that MovePointer sees a change: its Release finds no button to
            // let go, and its Hold takes the new one.
            pointers_[event.pointerId] = Direction::Common;
            MovePointer(event.pointerId, over);
            break;
        }
        case Type::PointerMove:
            // A taken pointer that slides off the buttons stays in the map as Common, so sliding
            // back on holds again without a new press.
            if (pointers_.contains(event.pointerId))
                MovePointer(event.pointerId, ButtonAt(ScreenSize(), event.position));
            break;
        case Type::PointerUp:
            if (pointers_.contains(event.pointerId)) {
                MovePointer(event.pointerId, Direction::Common);
                // Erased after the move, since MovePointer indexes the map and would put the entry
                // back. Erasing by id also copes with a target that emptied the map during the
                // cancel.
                pointers_.erase(event.pointerId);
            }
            break;
        case Type::Focus:
            if (!event.focused) LetGoOfAll();
            break;
        default:
            break;
    }
}

void OnScreenPad::MovePointer(int pointerId, Direction over) {
    Direction& current = pointers_[pointerId];
    if (current == over) return;
    const Direction left = current;
    // Written before Release and Hold call out. A cancel may disable the pad and clear the map, so
    // this reference must not be touched after them.
    current = over;
    Release(left);
    Hold(over);
}

void OnScreenPad::LetGoOfAll() {
    std::map<int, Direction> pointers;
    // The map is emptied before any cancel goes out, so a call that comes back in from a target
    // finds no pointer to release a second time.
    pointers.swap(pointers_);
    for (const auto& [id, over] : pointers)
        Release(over);
}

void OnScreenPad::Hold(Direction dir) {
    const int index = IndexOf(dir);
    // A target that disabled the pad from inside a cancel has already had everything let go.
    if (index < 0 || !runtime_) return;
    // With two fingers on Up, the first takes the count from 0 to 1 and starts the move, and the
    // second takes it to 2 silently. Lifting one leaves 1, and only the last lift cancels.
    if (holders_[size_t(index)]++ == 0) StartMove(dir);
}

void OnScreenPad::Release(Direction dir) {
    const int index = IndexOf(dir);
    // The count can already be zero when a target disabled the pad during an earlier cancel of the
    // same loop; the check keeps it from going negative.
    if (index < 0 || holders_[size_t(index)] == 0) return;
    if (--holders_[size_t(index)] == 0) CancelMove(dir);
}

void OnScreenPad::StartMove(Direction dir) {
    // A set target takes the press alone. Without one, and with no player 0 or no controller on
    // it, the press is dropped.
    if (target_) {
        target_->VirtualMoveStart(dir);
    } else if (PlayerController* controller = PlayerZeroController()) {
        controller->VirtualMoveStart(dir);
    }
}

void OnScreenPad::CancelMove(Direction dir) {
    if (target_) {
        target_->VirtualMoveCancel(dir);
    } else if (PlayerController* controller = PlayerZeroController()) {
        controller->VirtualMoveCancel(dir);
    }
}

engine::Int2 OnScreenPad::ScreenSize() const {
    return runtime_ ? runtime_->platform().GetRenderer().Size() : engine::Int2{};
}

void OnScreenPad::Draw(engine::Renderer& renderer) const {
    if (!visible) return;
    // Worked out again at every draw from the size that ScreenSize also reads, so a resized window
    // needs no notice and drawing and hit testing agree.
    const std::array<engine::Rect, 4> rects = Layout(renderer.Size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const bool lit = holders_[i] > 0;
        renderer.FillRect(rects[i], lit ? kLitColor : kRestColor);
        renderer.DrawRect(rects[i], kOutlineColor);
        const std::array<engine::Vec2, 3> arrow = Arrow(rects[i], kButtons[i]);
        renderer.FillPolygon(arrow, lit ? kLitArrowColor : kArrowColor);
    }
}
