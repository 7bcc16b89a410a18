#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

namespace engine {
class InputAction;
struct PlatformEvent;
}  // namespace engine

// A modal yes-or-no prompt with two buttons. It opens with the yes button focused; Left and
// Right move the focus (the letter keys stay with the game), "UI/Submit" presses the focused button
// and a click presses the one clicked. Nothing else closes it: Cancel and clicks beside it are
// ignored, so the question is always answered. Each answer closes the prompt first and then calls
// its action, once.
//
// While open it holds GameManager::onPopupOpen (play is paused) and flushes player 0's
// buffered input as it opens and closes.
class ConfirmPopupUI : public engine::Component {
  public:
    std::string yesButtonPath = "YesButton";
    std::string noButtonPath = "NoButton";
    TESSERA_FIELDS(yesButtonPath, noButtonPath)

    void Open(std::function<void()> onYes, std::function<void()> onNo);
    bool isOpen() const { return open_; }
    // 0 the yes button, 1 the no button.
    int focused() const { return focused_; }
    void Answer(bool yes);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Focus(int index);
    void OnPlatformEvent(const engine::PlatformEvent& event);
    void SetShown(bool shown);
    static void RefreshPopupPause(bool open);

    engine::Ref<engine::ui::Button> yes_;
    engine::Ref<engine::ui::Button> no_;
    std::function<void()> onYes_;
    std::function<void()> onNo_;
    bool open_ = false;
    int focused_ = 0;
    engine::InputAction* submit_ = nullptr;
    engine::HandlerId submitHandler_{};
    engine::HandlerId keyHandler_{};
    engine::Runtime* runtime_ = nullptr;
};
