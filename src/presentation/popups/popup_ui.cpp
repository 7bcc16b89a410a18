/*
 * Plays a popup's opening and closing and routes its clicks and keys back to the stack. The open
 * and close sequences are coroutines: they set the input flags, start the dim's fade without
 * waiting for it, then wait for the content's tween. Since a popup can be destroyed, closed or
 * reopened during that wait, both take a number from sequenceCount_ and give up afterwards if the
 * count has moved on. Close requests go through uiManager_, which takes the popup off its stack
 * before running CloseSequence.
 */
#include "presentation/popups/popup_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"
#include "presentation/popups/dim_click_closer.h"
#include "presentation/popups/ui_manager.h"

namespace {

// An empty path means the part is optional and gives null in silence; a missing child and a child
// without the component both give null with one warning.
template <class T>
T* FindPart(engine::Transform& root, const std::string& path, const std::string& popup,
            const char* what) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    T* found = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning("[PopupUI] '", popup, "' has no ", what, " at '", path, "'");
    return found;
}

}  // namespace

// Called from Awake, both sequences and ForceBootOff, so it has to bear repeated calls: the
// CanvasGroup is settled once, while a part already set is left alone and a path that finds
// nothing is tried, and warned about, again.
void PopupUI::InitializeIfNeeded() {
    if (!initialized_) {
        initialized_ = true;
        canvasGroup_ = GetComponent<engine::ui::CanvasGroup>();
        if (!canvasGroup_) {
            engine::Log::Warning("[PopupUI] '", gameObject().name(),
                                 "' has no CanvasGroup; one is added so it can open");
            canvasGroup_ = &gameObject().AddComponent<engine::ui::CanvasGroup>();
        }
    }
    // Parts named by path are looked up until found: a popup built in code names them after
    // it woke.
    if (!closeButton && !closeButtonPath.empty())
        closeButton = FindPart<engine::ui::Button>(transform(), closeButtonPath,
                                                   gameObject().name(), "close Button");
    if (!dimImage && !dimImagePath.empty())
        dimImage = FindPart<engine::ui::Image>(transform(), dimImagePath, gameObject().name(),
                                               "dim Image");
    if (!contentRoot && !contentRootPath.empty())
        contentRoot = FindPart<engine::ui::RectTransform>(transform(), contentRootPath,
                                                          gameObject().name(), "content panel");
    if (contentRoot && !contentGroup_)
        contentGroup_ = contentRoot->GetComponent<engine::ui::CanvasGroup>();
}

engine::TweenHandle PopupUI::MakeTween(engine::TweenHandle tween) const {
    tween.SetUnscaledTime(useUnscaledTime);
    return tween;
}

engine::Routine PopupUI::OpenSequence() {
    engine::Ref<PopupUI> self(this);
    InitializeIfNeeded();
    if (isOpen_) co_return;
    isOpen_ = true;
    // This open's number. If it is 1 and a close begins during the animation, the count becomes 2,
    // and the check after the wait ends this open without making the popup interactable.
    const uint64_t mine = ++sequenceCount_;
    // Must come before the dim and content tweens below, since it kills by target and would take
    // the new ones too.
    KillTweens();
    gameObject().SetActive(true);
    // The popup already stops clicks from reaching what lies beneath, while its own buttons stay
    // shut until the animation ends.
    canvasGroup_->blocksRaycasts = true;
    canvasGroup_->interactable = false;
    canvasGroup_->SetAlpha(1);
    BindCloseHandlers();
    SetDimVisible(true, dimTargetAlpha > 0);
    co_await PlayOpenAnimation();
    if (!self || !isOpen_ || mine != sequenceCount_) co_return;
    // Only the top is ever interactable: an open that ends under a newer popup stays shut.
    UIManager* stack = uiManager_.get();
    if (!stack || stack->CurrentOpenPopup() == this) canvasGroup_->interactable = true;
}

engine::Routine PopupUI::PlayOpenAnimation() {
    engine::Ref<PopupUI> self(this);
    if (!contentRoot) {
        UIManager* stack = uiManager_.get();
        if (!stack || stack->CurrentOpenPopup() == this) canvasGroup_->interactable = true;
        co_return;
    }
    engine::Transform& content = contentRoot->transform();
    switch (animType) {
        case PopupAnimType::RectScaleNormal:
            // A scale-in starts from nothing even when a close was cut short, whereas the fade
            // below goes on from the alpha the group has, such as 0.4 in a half-done fade-out.
            content.SetLocalScale({0, 0, 1});
            if (contentGroup_) contentGroup_->SetAlpha(1);
            seq_ = MakeTween(engine::tween::ScaleTo(content, {1, 1, 1}, scaleInDuration));
            seq_.SetEase(scaleInEase);
            co_await engine::WaitForCompletion(seq_);
            break;
        case PopupAnimType::RectFade:
            content.SetLocalScale({1, 1, 1});
            if (!contentGroup_) co_return;
            seq_ = MakeTween(engine::tween::FadeTo(*contentGroup_, 1, contentFadeInDuration));
            co_await engine::WaitForCompletion(seq_);
            break;
        default:
            content.SetLocalScale({1, 1, 1});
            if (contentGroup_) contentGroup_->SetAlpha(1);
            break;
    }
    (void)self;
}

engine::Routine PopupUI::CloseSequence() {
    engine::Ref<PopupUI> self(this);
    InitializeIfNeeded();
    isOpen_ = false;
    const uint64_t mine = ++sequenceCount_;
    canvasGroup_->interactable = false;
    KillTweens();
    // The dim fades alongside the content. With the default times it ends first, 0.12 s against
    // 0.2 s; a longer dim fade is cut off when the object goes inactive and OnPopupDeactivated
    // kills it.
    SetDimVisible(false, dimTargetAlpha > 0);
    co_await PlayCloseAnimation();
    // Reopened while it closed: the newer open decides how it looks.
    if (!self || mine != sequenceCount_) co_return;
    UnbindCloseHandlers();
    canvasGroup_->blocksRaycasts = false;
    canvasGroup_->SetAlpha(0);
    // Last, because it brings on OnDisable, which puts the content in its closed look for the next
    // open.
    gameObject().SetActive(false);
}

engine::Routine PopupUI::PlayCloseAnimation() {
    if (!contentRoot) co_return;
    switch (animType) {
        case PopupAnimType::RectScaleNormal:
            seq_ = MakeTween(
                engine::tween::ScaleTo(contentRoot->transform(), {0, 0, 1}, scaleOutDuration));
            seq_.SetEase(scaleOutEase);
            co_await engine::WaitForCompletion(seq_);
            break;
        case PopupAnimType::RectFade:
            if (!contentGroup_) co_return;
            seq_ = MakeTween(engine::tween::FadeTo(*contentGroup_, 0, contentFadeOutDuration));
            co_await engine::WaitForCompletion(seq_);
            break;
        default:
            break;
    }
}

// RectScaleNormal hides the content by scale 0 and RectFade by alpha 0, so either opening
// animation has its start value. None leaves both at 1 and relies on the popup's own CanvasGroup
// to hide it.
void PopupUI::ApplyClosedContentLook() {
    if (!contentRoot) return;
    float scale = animType == PopupAnimType::RectScaleNormal ? 0.0f : 1.0f;
    contentRoot->transform().SetLocalScale({scale, scale, 1});
    if (contentGroup_) contentGroup_->SetAlpha(animType == PopupAnimType::RectFade ? 0.0f : 1.0f);
}

void PopupUI::ForceBootOff() {
    InitializeIfNeeded();
    isOpen_ = false;
    // Makes an open or close still waiting see a newer number and stop before it changes the popup
    // again.
    ++sequenceCount_;
    KillTweens();
    SetDimVisible(false, false);
    canvasGroup_->SetAlpha(0);
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
    ApplyClosedContentLook();
    gameObject().SetActive(false);
}

void PopupUI::KillTweens() {
    seq_.Kill();
    dimTween_.Kill();
    seq_ = {};
    dimTween_ = {};
    if (contentGroup_) engine::tween::KillAllOf(contentGroup_.get());
    if (contentRoot) {
        engine::tween::KillAllOf(contentRoot.get());
        engine::tween::KillAllOf(&contentRoot->transform());
    }
}

void PopupUI::SetDimVisible(bool visible, bool animate) {
    engine::ui::Image* dim = dimImage.get();
    if (!dim) return;
    // An unfinished fade-out must die first: its completion handler would switch the dim off under
    // a popup that has just reopened.
    engine::tween::KillAllOf(dim);
    dimTween_.Kill();
    dimTween_ = {};
    engine::GameObject& object = dim->gameObject();
    auto alphaTo = [dim](float a) {
        engine::Color c = dim->color();
        c.a = a;
        dim->SetColor(c);
    };
    if (visible) {
        object.SetActive(true);
        if (dimTargetAlpha <= 0) return alphaTo(0);
        if (!animate) return alphaTo(dimTargetAlpha);
        alphaTo(0);
        dimTween_ = MakeTween(engine::tween::FadeTo(*dim, dimTargetAlpha, dimFadeInDuration));
        return;
    }
    if (!object.activeSelf()) return;
    if (dimTargetAlpha <= 0) return object.SetActive(false);
    if (!animate) {
        alphaTo(0);
        return object.SetActive(false);
    }
    // The handler may outlive the dim, so it holds a Ref and tests it instead of using the raw
    // pointer.
    engine::Ref<engine::GameObject> dimObject(&object);
    dimTween_ = MakeTween(engine::tween::FadeTo(*dim, 0, dimFadeOutDuration));
    dimTween_.OnComplete([dimObject] {
        if (dimObject) dimObject->SetActive(false);
    });
}

void PopupUI::BindCloseHandlers() {
    if (closeButton) {
        // Binding happens at each open, so old handlers go first or one press would ask for
        // several closes. This also drops listeners other code put on the button.
        closeButton->RemoveAllListeners();
        closeButton->onClick.Add([this] {
            if (uiManager_) uiManager_->CloseSpecificPopup(this);
        });
    }
    if (dimImage) {
        engine::GameObject& object = dimImage->gameObject();
        auto* closer = object.GetComponent<DimClickCloser>();
        if (!closer) closer = &object.AddComponent<DimClickCloser>();
        closer->popup = this;
        closer->SetEnabled(dimClickToClose);
        // Set even when dimClickToClose is off, so the dim still takes the clicks meant for what
        // is behind it.
        dimImage->raycastTarget = true;
    }
}

void PopupUI::UnbindCloseHandlers() {
    if (closeButton) closeButton->RemoveAllListeners();
}

std::vector<engine::ui::Button*> PopupUI::FocusCandidates() const {
    std::vector<engine::ui::Button*> buttons =
        gameObject().GetComponentsInChildren<engine::ui::Button>();
    if (closeButton) std::erase(buttons, closeButton.get());
    return buttons;
}

void PopupUI::SetFocus(engine::ui::Button* button) {
    if (focused_ && focused_.get() != button) focused_->SetHighlighted(false);
    focused_ = button;
    if (button) button->SetHighlighted(true);
}

void PopupUI::OnNavigate(engine::Vec2 direction) {
    std::vector<engine::ui::Button*> buttons = FocusCandidates();
    if (engine::ui::Button* next = engine::ui::NavigateFocus(buttons, focused_.get(), direction))
        SetFocus(next);
}

void PopupUI::OnSubmit() {
    if (focused_) focused_->Click();
}

void PopupUI::OnCancel() {
    if (cancelCloses && uiManager_) uiManager_->CloseSpecificPopup(this);
}

void PopupUI::Awake() {
    InitializeIfNeeded();
    // OpenSequence sets isOpen_ before it activates the object, and that activation can be what
    // wakes it; without this test the closed look would overwrite the opening.
    if (isOpen_) return;
    canvasGroup_->SetAlpha(0);
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
    ApplyClosedContentLook();
}

void PopupUI::OnDisable() {
    if (!gameObject().activeInHierarchy()) OnPopupDeactivated();
}

void PopupUI::OnPopupDeactivated() {
    KillTweens();
    if (dimImage && dimImage->gameObject().activeSelf()) {
        engine::Color c = dimImage->color();
        c.a = 0;
        dimImage->SetColor(c);
    }
    if (canvasGroup_) canvasGroup_->SetAlpha(0);
    ApplyClosedContentLook();
}
