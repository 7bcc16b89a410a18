#pragma once

#include <functional>
#include <string>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "presentation/popups/confirm_popup_ui.h"

// The holder of the popups the game flow opens. In this build it holds the continue prompt
// only; the karma shop and the shop popup come with their own screens.
class PopupCanvasManager : public Singleton<PopupCanvasManager>, public IPopupCanvasManager {
  public:
    engine::Ref<ConfirmPopupUI> continuePopup;
    // Scene files name the prompt by child path, looked up when the manager wakes.
    std::string continuePopupPath;

    // Opens the continue prompt: continue answers onContinue, the other button onNewRun.
    // Without a prompt: the error line and false.
    bool OpenContinuePrompt(std::function<void()> onContinue,
                            std::function<void()> onNewRun) override;
    bool continuePromptOpen() const { return continuePopup && continuePopup->isOpen(); }
    // No shop popup yet: nothing to reset.
    void ResetShopInventory(const Room*) override {}
    // No karma shop yet: the error line of a missing shop.
    void OpenKarmaShop();

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
};
