#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "presentation/transitions/stage_map_ui.h"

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
    // Texts that say how the run ended, from the "Result" string table: a defeat (a confirm
    // handler given) or a cleared game (none: the confirm leads to the karma shop).
    std::string titleTextPath = "Title";
    std::string hintTextPath = "Hint";
    std::string confirmLabelPath = "ConfirmButton/Label";
    TESSERA_FIELDS(confirmButtonPath, titleTextPath, hintTextPath, confirmLabelPath)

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
    void ShowOutcomeTexts(bool defeat);

    std::function<void()> onConfirm_;
    engine::Ref<engine::ui::Button> confirmButton_;
    engine::HandlerId clickHandler_{};
    engine::InputAction* submit_ = nullptr;
    engine::HandlerId submitHandler_{};
};
