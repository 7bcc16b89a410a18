#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/localization/localized_text.h"
#include "engine/math/vec.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "online/notices/notice_data.h"

// A tap on the notice's dimmed background: the object the pointer landed on (null when
// none) and where.
struct NoticeClick {
    engine::GameObject* clickedObject = nullptr;
    engine::Vec2 position;
};

// The notice panel on the "NoticePopups" object: fades one notice in, shows its title and
// body as plain text (server texts, so markup stays visible text), and fades it out again at
// the close button, a tap on the dimmed background, the don't-show button or its own
// auto-close time. Exactly one of the two answers given to Show follows each notice.
//
// Fades and the auto-close pause count unscaled time, so a paused game still lets the
// player read and close notices.
class NoticeView : public engine::Component {
  public:
    // Child paths from this object, read when it wakes. Empty title, content and subtitle
    // paths find their texts as the layout names them: the first text under "Panel/Name",
    // and under "Panel/Box" the first text holding "공지" or "없음" (the body) and the
    // first holding "최신" or "소식" (the subtitle).
    std::string panel = "Panel";
    std::string title;
    std::string content;
    std::string subtitle;
    std::string closeBtn = "CloseBtn";
    std::string dontShowBtn = "DontShowBtn";
    // Texts bound to a string table: the notice's keys are then entries of that table.
    std::string titleLocalizerPath;
    std::string contentLocalizerPath;
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.2f;
    float initialAlpha = 0;

    TESSERA_FIELDS(panel, title, content, subtitle, closeBtn, dontShowBtn, titleLocalizerPath,
                   contentLocalizerPath, fadeInDuration, fadeOutDuration, initialAlpha)

    engine::Ref<engine::GameObject> panelObject;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> contentText;
    engine::Ref<engine::ui::Text> subtitleText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> dontShowButton;
    engine::Ref<engine::LocalizedText> titleLocalizer;
    engine::Ref<engine::LocalizedText> contentLocalizer;
    engine::Ref<engine::ui::CanvasGroup> rootCanvasGroup;

    // False (with the error line) when the notice cannot be shown: the view has no panel
    // or no canvas group. The answers are then not kept, so the caller must not wait for one.
    bool Show(const NoticeData& data, std::function<void()> onClose,
              std::function<void()> onDontShow);
    void Close();
    void CloseWithDontShow();
    // The panel at its hidden alpha, with the placeholder texts.
    void ShowEmpty();
    // A tap on the dimmed background; null data counts as a tap on nothing.
    void OnDimClicked(const NoticeClick* click);
    void OnCloseButtonClicked();
    void OnDontShowButtonClicked();

    // The fade in, the shown notice or its fade out is under way.
    bool busy() const { return hasCallbacks_; }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void InitializeComponents();
    void FindUIElements();
    void SetupCloseButton();
    void SetupDontShowButton();
    void SetupBackgroundClick();
    void SetInitialState();
    void UpdateRaycastBlocking();
    void UpdateUI(const NoticeData& data);
    void PlayShowAnimation();
    void ScheduleAutoClose(float duration);
    void PlayHideAnimation(std::function<void()> onComplete);
    void CloseWith(bool dontShow);
    void ActivateUpToPopupCanvas();
    void SetPanelRaycastTarget(bool on);
    void StopAutoClose();

    std::function<void()> onCloseCallback_;
    std::function<void()> onDontShowCallback_;
    bool hasCallbacks_ = false;
    engine::Sequence activeSequence_;
    engine::Sequence autoCloseSequence_;
    // An auto-close asked for while the fade in runs starts when the fade ends.
    float pendingAutoClose_ = 0;
    bool fadingIn_ = false;
    engine::HandlerId closeHandler_{};
    engine::HandlerId dontShowHandler_{};
};
