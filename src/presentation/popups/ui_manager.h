#pragma once

#include <functional>
#include <vector>

#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"

namespace engine {
class InputAction;
struct InputActionContext;
}  // namespace engine

class PopupUI;

// The popup stack: every popup opens and closes through it. One open or close routine runs at
// a time (a newer request stops the older one where it waits), only the top popup is ever
// interactable, and the stack holds its own share of the popup pause
// (GameManager::SetPopupPause) exactly while an open popup on it is modal: from the end of
// an open animation to the end of the close animation. The stack hears the interface keys
// ("UI/Navigate", "UI/Submit", "UI/Cancel") and hands them to the interactable top popup.
class UIManager : public Singleton<UIManager> {
  public:
    // Invoked when a close leaves the stack empty.
    std::function<void()> OnLastPopupClosed;

    // Ignores null, a popup already on the stack and one already open.
    void OpenPopup(PopupUI* popup);
    // The top with its animation (as CloseCurrentPopup); any other at once, silently.
    void CloseSpecificPopup(PopupUI* popup);
    void CloseCurrentPopup();
    void CloseAllPopups();

    PopupUI* CurrentOpenPopup() const;
    bool IsTransitioning() const { return isTransitioning_; }
    void RefreshPopupPause();
    // Bottom first.
    const std::vector<engine::Ref<PopupUI>>& popupStack() const { return popupStack_; }
    bool Contains(const PopupUI* popup) const;

  protected:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSingletonDestroy() override;

  private:
    void StartTransition(engine::Routine routine);
    engine::Routine OpenRoutine(engine::Ref<PopupUI> popup);
    engine::Routine CloseRoutine();
    engine::Routine CloseAllRoutine();
    // Switches off at once what a stopped close-all had not closed yet.
    void BootOffCloseAllLeftovers();
    void MakeTopInteractable();
    void Remove(PopupUI* popup);
    PopupUI* InteractableTop() const;
    void BindKeys();
    void UnbindKeys();

    std::vector<engine::Ref<PopupUI>> popupStack_;
    std::vector<engine::Ref<PopupUI>> closeAllLeft_;  // a close-all's popups not closed yet
    engine::RoutineHandle activeTransition_;
    bool isTransitioning_ = false;

    struct KeyBinding {
        engine::InputAction* action = nullptr;
        engine::HandlerId handler{};
    };
    KeyBinding navigate_, submit_, cancel_, info_;
};
