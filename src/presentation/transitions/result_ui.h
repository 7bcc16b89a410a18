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
}

// The result screen: a panel that shows how the run ended and one confirm button, pressed
// by a click or by the "UI/Submit" action while the panel takes input. A caller may hand
// it a one-shot confirm handler (the defeat does: the stage restarts); without one the
// confirm hides the panel and opens the karma shop.
class ResultUI : public engine::Component {
  public:
    // Child path of the confirm button, looked up when the component wakes.
    std::string confirmButtonPath = "ConfirmButton";
    TESSERA_FIELDS(confirmButtonPath)

    // Stores the one-shot handler (empty clears it) and makes the button pressable again.
    void SetOnConfirm(std::function<void()> handler);
    void ClearOnConfirm() { onConfirm_ = nullptr; }
    bool hasConfirmHandler() const { return static_cast<bool>(onConfirm_); }
    // What the confirm button does.
    void OnClickConfirm();
    engine::ui::Button* confirmButton() const { return confirmButton_.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSubmit();

    std::function<void()> onConfirm_;
    engine::Ref<engine::ui::Button> confirmButton_;
    engine::HandlerId clickHandler_{};
    engine::InputAction* submit_ = nullptr;
    engine::HandlerId submitHandler_{};
};

// The stage map panel's view. It holds no nodes yet: the panel shows empty.
class StageMapUI : public engine::Component {
  public:
    // Rebuilds the row of stage nodes of the current chapter.
    void InitializeLinearStageMap() {}
};
