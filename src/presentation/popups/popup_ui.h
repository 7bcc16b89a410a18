#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

class UIManager;

// A modal popup pauses play while it is open; a floating one does not.
enum class PopupBehavior : uint8_t { Modal = 0, Floating = 1 };
// How the content panel enters and leaves.
enum class PopupAnimType : uint8_t { None = 0, RectScaleNormal = 1, RectFade = 2 };

// The base of every popup: a view opened and closed through the popup stack (UIManager),
// which runs the sequences below. Its object carries a CanvasGroup (a popup without one
// cannot open: it gets one, with a warning naming it). The look of opening and closing is
// its own: an optional dim backdrop fading in and out, an optional content panel scaling or
// fading, an optional close button and a click on the dim closing it; all its tweens run in
// unscaled time unless `useUnscaledTime` is off.
//
// Keys: while it is the interactable top of the stack, "UI/Navigate" moves the focus among
// its buttons, "UI/Submit" presses the focused one and "UI/Cancel" closes it (unless
// `cancelCloses` is off). Popups with their own keys override OnNavigate, OnSubmit, OnCancel.
class PopupUI : public engine::Component {
  public:
    PopupBehavior behavior = PopupBehavior::Modal;
    PopupAnimType animType = PopupAnimType::RectScaleNormal;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Image> dimImage;
    bool dimClickToClose = true;
    float dimTargetAlpha = 0.8f;
    float dimFadeInDuration = 0.12f;
    float dimFadeOutDuration = 0.12f;
    engine::Ref<engine::ui::RectTransform> contentRoot;
    float scaleInDuration = 0.25f;
    float scaleOutDuration = 0.2f;
    engine::Ease scaleInEase = engine::Ease::OutBack;
    engine::Ease scaleOutEase = engine::Ease::InSine;
    float contentFadeInDuration = 0.2f;
    float contentFadeOutDuration = 0.15f;
    bool useUnscaledTime = true;
    bool cancelCloses = true;

    // Scene data names the parts by child path, looked up at the first initialisation.
    std::string closeButtonPath;
    std::string dimImagePath;
    std::string contentRootPath;

    PopupBehavior Behavior() const { return behavior; }
    bool IsOpen() const { return isOpen_; }
    UIManager* uiManager() const { return uiManager_.get(); }
    engine::ui::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

    virtual void InitializeIfNeeded();
    virtual engine::Routine OpenSequence();
    virtual engine::Routine PlayOpenAnimation();
    virtual engine::Routine CloseSequence();
    virtual engine::Routine PlayCloseAnimation();

    // Straight to off, no animation.
    void ForceBootOff();
    void KillTweens();
    void SetDimVisible(bool visible, bool animate);
    void BindCloseHandlers();
    void UnbindCloseHandlers();

    // Keys, heard while this is the interactable top of the stack.
    virtual void OnNavigate(engine::Vec2 direction);
    virtual void OnSubmit();
    virtual void OnCancel();
    // "UI/Info" (I, gamepad North): a popup with blessings shows the focused one's tooltip.
    virtual void OnInfo() {}
    // Called by the stack whenever it lets go of this popup: popped to close, removed from
    // the middle, or taken by a close-all.
    virtual void OnLeftStack() {}
    // The button the keys act on; null when it has none.
    engine::ui::Button* focusedButton() const { return focused_.get(); }
    void SetFocus(engine::ui::Button* button);

  protected:
    // A popup starts off: transparent, shut and letting presses through.
    void Awake() override;
    void OnDisable() override;
    // The handler of the object's deactivation: tweens killed, the dim hidden, the group
    // transparent, the content in its closed look.
    virtual void OnPopupDeactivated();
    void ApplyClosedContentLook();

  private:
    friend class UIManager;
    engine::TweenHandle MakeTween(engine::TweenHandle tween) const;
    std::vector<engine::ui::Button*> FocusCandidates() const;

    engine::Ref<UIManager> uiManager_;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Ref<engine::ui::CanvasGroup> contentGroup_;
    engine::Ref<engine::ui::Button> focused_;
    bool initialized_ = false;
    bool isOpen_ = false;
    // Counts the opens and closes begun: a close that finds a newer one begun after it
    // leaves the object as that one wants it (a popup reopened while it closes stays open).
    uint64_t sequenceCount_ = 0;
    engine::TweenHandle seq_;
    engine::TweenHandle dimTween_;
};
