/*
 * Shows a notice in a popup: binds its parts, fades a canvas group in and out, and reports the
 * player's answer through one of two callbacks. Show stores the callbacks, writes the texts and
 * starts the fade in, after which the auto-close time begins. The close button, a background click
 * and the timer lead to Close, the don't-show button to CloseWithDontShow; both meet in CloseWith,
 * which fades out and then runs the chosen callback. That callback may call Show again at once, so
 * the old notice's state is cleared before it runs.
 */
#include "online/notices/notice_view.h"

#include <utility>
#include <vector>

#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"
#include "online/notices/notice_dim_click_closer.h"

using engine::Log;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// Null for an empty path, a missing child or a child without a T, so callers have one case to
// test.
template <class T>
T* ComponentAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// The texts under `root`, depth first in child order, the root's own first.
void CollectTexts(engine::GameObject& root, std::vector<Text*>& out) {
    for (Text* text : root.GetComponents<Text>())
        out.push_back(text);
    for (engine::GameObject* child : root.children())
        CollectTexts(*child, out);
}

// With a null, the first text under the path wins; otherwise the first that contains a or b. Of
// "최신 소식" and "공지 없음", a search for "공지" and "없음" gives the second. When a is given, b must be
// too, because find cannot take a null pointer.
Text* FirstTextUnder(engine::Transform& root, const char* path, const char* a, const char* b) {
    engine::Transform* under = root.Find(path);
    if (!under) return nullptr;
    std::vector<Text*> texts;
    CollectTexts(under->gameObject(), texts);
    for (Text* text : texts) {
        if (!a) return text;
        const std::string& shown = text->text();
        if (shown.find(a) != std::string::npos || shown.find(b) != std::string::npos) return text;
    }
    return nullptr;
}

bool IsInside(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

const char* ActiveText(const engine::GameObject& object) {
    return object.activeInHierarchy() ? "True" : "False";
}

}  // namespace

void NoticeView::Awake() {
    // Comes first: the steps below use the buttons, panel and canvas group it finds.
    InitializeComponents();
    SetupCloseButton();
    SetupDontShowButton();
    SetupBackgroundClick();
    SetInitialState();
}

void NoticeView::OnDisable() {
    activeSequence_.Kill();
    StopAutoClose();
    // The fade whose end would clear this flag has been stopped; left set, it would make
    // ScheduleAutoClose only park its time.
    fadingIn_ = false;
}

void NoticeView::InitializeComponents() {
    if (!panelObject) {
        engine::Transform* found = transform().Find(panel);
        if (found) panelObject = &found->gameObject();
    }
    rootCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!rootCanvasGroup) rootCanvasGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    FindUIElements();
}

// Fills only fields that are still empty, so references set beforehand win. A path that is set but
// leads nowhere leaves its field null; the search by words runs only for an empty path.
void NoticeView::FindUIElements() {
    engine::Transform& root = transform();
    if (!titleText)
        titleText = title.empty() ? FirstTextUnder(root, "Panel/Name", nullptr, nullptr)
                                  : ComponentAt<Text>(root, title);
    // Content and subtitle share the same box and are told apart by their placeholder words, the
    // same ones ShowEmpty writes.
    if (!contentText)
        contentText = content.empty() ? FirstTextUnder(root, "Panel/Box", "공지", "없음")
                                      : ComponentAt<Text>(root, content);
    if (!subtitleText)
        subtitleText = subtitle.empty() ? FirstTextUnder(root, "Panel/Box", "최신", "소식")
                                        : ComponentAt<Text>(root, subtitle);
    if (!titleLocalizer)
        titleLocalizer = ComponentAt<engine::LocalizedText>(root, titleLocalizerPath);
    if (!contentLocalizer)
        contentLocalizer = ComponentAt<engine::LocalizedText>(root, contentLocalizerPath);
    auto button = [&](const std::string& path) -> Button* {
        engine::Transform* child = path.empty() ? nullptr : root.Find(path);
        if (!child) return nullptr;
        engine::GameObject& object = child->gameObject();
        // An object without a Button is made clickable here, with an Image as the graphic that
        // receives the pointer.
        if (Button* found = object.GetComponent<Button>()) return found;
        if (!object.GetComponent<Image>()) object.AddComponent<Image>();
        return &object.AddComponent<Button>();
    };
    if (!closeButton) closeButton = button(closeBtn);
    if (!dontShowButton) dontShowButton = button(dontShowBtn);
}

void NoticeView::SetupCloseButton() {
    Button* close = closeButton.get();
    if (!close) {
        Log::Warning("[NoticeView] CloseButton is null in SetupCloseButton!");
        return;
    }
    // Setup runs in Awake and again in Show. Clearing first keeps handlers from piling up, where
    // one click would close several times; listeners added elsewhere go as well.
    close->RemoveAllListeners();
    closeHandler_ = close->onClick.Add([this] { OnCloseButtonClicked(); });
    close->interactable = true;
    Image* image = close->GetComponent<Image>();
    if (!image) image = &close->gameObject().AddComponent<Image>();
    image->raycastTarget = true;
}

void NoticeView::SetupDontShowButton() {
    Button* dontShow = dontShowButton.get();
    if (!dontShow) {
        Log::Warning(
            "[NoticeView] DontShowButton is null in SetupDontShowButton! Add a \"DontShowBtn\" "
            "object to use the don't-show feature.");
        return;
    }
    dontShow->RemoveAllListeners();
    dontShowHandler_ = dontShow->onClick.Add([this] { OnDontShowButtonClicked(); });
    dontShow->interactable = true;
    Image* image = dontShow->GetComponent<Image>();
    if (!image) image = &dontShow->gameObject().AddComponent<Image>();
    image->raycastTarget = true;
}

void NoticeView::SetupBackgroundClick() {
    engine::GameObject* panelObj = panelObject.get();
    if (!panelObj) {
        Log::Warning("[NoticeView] panelObject is null in SetupBackgroundClick.");
        return;
    }
    // The panel needs an Image to be hit by clicks. One added here is fully transparent, so the
    // look does not change; an existing one keeps its colour.
    if (!panelObj->GetComponent<Image>()) {
        Image& image = panelObj->AddComponent<Image>();
        engine::Color clear = image.color();
        clear.a = 0;
        image.SetColor(clear);
    }
    NoticeDimClickCloser* closer = panelObj->GetComponent<NoticeDimClickCloser>();
    if (!closer) closer = &panelObj->AddComponent<NoticeDimClickCloser>();
    closer->noticeView = this;
}

void NoticeView::SetInitialState() {
    if (!rootCanvasGroup) return;
    rootCanvasGroup->SetAlpha(initialAlpha);
    UpdateRaycastBlocking();
}

void NoticeView::UpdateRaycastBlocking() {
    engine::ui::CanvasGroup* group = rootCanvasGroup.get();
    if (!group) return;
    // At an alpha of 0.01 or less the group lets input through, at 0.5 it takes it. Otherwise a
    // faded-out popup would go on swallowing clicks meant for what lies behind it.
    bool visible = group->alpha() > 0.01f;
    group->blocksRaycasts = visible;
    group->interactable = visible;
}

void NoticeView::SetPanelRaycastTarget(bool on) {
    if (engine::GameObject* panelObj = panelObject.get())
        if (Image* image = panelObj->GetComponent<Image>()) image->raycastTarget = on;
}

void NoticeView::StopAutoClose() {
    autoCloseSequence_.Kill();
    autoCloseSequence_ = {};
    // A parked time goes with the timer: if a 5 s notice is closed during its fade in, a next one
    // with 0 would otherwise inherit those 5 s.
    pendingAutoClose_ = 0;
}

void NoticeView::ActivateUpToPopupCanvas() {
    // Only the objects between this view and its popup canvas: switching on the canvas or
    // anything above it would show what others chose to hide.
    engine::GameObject* canvas = nullptr;
    if (auto* popups = dynamic_cast<engine::Component*>(Neighbour<IPopupCanvasManager>()))
        canvas = &popups->gameObject();
    std::vector<engine::GameObject*> below;
    bool reachedCanvas = false;
    for (engine::GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (up == canvas || up->GetComponent<IPopupCanvasManager>()) {
            reachedCanvas = true;
            break;
        }
        below.push_back(up);
    }
    // With no canvas above, no parent is touched. Otherwise activation goes from the top down: for
    // canvas, A, B, view the walk collects B, A, and the reverse loop takes A, then B, before the
    // view itself.
    if (reachedCanvas)
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            if (!(*it)->activeSelf()) {
                (*it)->SetActive(true);
                Log::Info("[NoticeView] Parent activated: ", (*it)->name());
            }
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        Log::Info("[NoticeView] NoticeView GameObject activated.");
    }
}

bool NoticeView::Show(const NoticeData& data, std::function<void()> onClose,
                      std::function<void()> onDontShow) {
    Log::Info("[NoticeView] Show() called. noticeId=",
              data.noticeId.empty() ? std::string("NULL") : data.noticeId,
              ", activeInHierarchy=", ActiveText(gameObject()));
    ActivateUpToPopupCanvas();
    if (!rootCanvasGroup) InitializeComponents();
    SetupCloseButton();
    SetupDontShowButton();
    SetupBackgroundClick();
    // False tells the caller that no callback will come. This exit lies before the callbacks are
    // stored; the one for a missing group has to clear them again.
    if (!panelObject) {
        Log::Error("[NoticeView] PanelObject is null! Cannot show notice.");
        return false;
    }
    StopAutoClose();
    onCloseCallback_ = std::move(onClose);
    onDontShowCallback_ = std::move(onDontShow);
    hasCallbacks_ = true;
    UpdateUI(data);
    engine::ui::CanvasGroup* group = rootCanvasGroup.get();
    if (!group) {
        Log::Error("[NoticeView] rootCanvasGroup is still null after initialization!");
        onCloseCallback_ = nullptr;
        onDontShowCallback_ = nullptr;
        hasCallbacks_ = false;
        return false;
    }
    group->blocksRaycasts = true;
    group->interactable = true;
    SetPanelRaycastTarget(true);
    // Must run before ScheduleAutoClose: it sets fadingIn_, which parks the time until the fade
    // ends. The other way round, the timer would start together with the fade.
    PlayShowAnimation();
    if (data.autoCloseDuration > 0) {
        ScheduleAutoClose(data.autoCloseDuration);
        Log::Info("[NoticeView] Auto-close scheduled: ", data.autoCloseDuration, "s");
    }
    return true;
}

void NoticeView::UpdateUI(const NoticeData& data) {
    // Keys bound to a string table are our own texts; anything else is the server's words,
    // shown exactly as sent.
    auto write = [](engine::LocalizedText* localizer, Text* text, const std::string& key) {
        // An empty key takes the plain path even with a localizer and blanks the text, so the last
        // notice's words do not stay.
        if (localizer && !key.empty()) {
            if (Text* bound = localizer->GetComponent<Text>()) bound->SetRichText(true);
            localizer->SetEntry(localizer->table(), key);
            return;
        }
        if (!text) return;
        // A localizer on the same object is switched off so that it does not write its own entry
        // over the server's words. With rich text off, tags in them appear as plain characters.
        if (auto* stale = text->GetComponent<engine::LocalizedText>()) stale->SetEnabled(false);
        text->SetRichText(false);
        text->SetText(key);
    };
    write(titleLocalizer.get(), titleText.get(), data.titleKey);
    write(contentLocalizer.get(), contentText.get(), data.contentKey);
    if (Text* sub = subtitleText.get()) sub->gameObject().SetActive(false);
}

void NoticeView::PlayShowAnimation() {
    // Stops a fade still running, such as the last notice's fade out, which would work on the same
    // alpha.
    activeSequence_.Kill();
    engine::ui::CanvasGroup* group = rootCanvasGroup.get();
    if (!group) {
        Log::Error("[NoticeView] rootCanvasGroup is null in PlayShowAnimation!");
        return;
    }
    // Starts from initialAlpha wherever the last fade stopped. Input is taken from the start, so
    // the notice can be closed while it still fades in.
    group->SetAlpha(initialAlpha);
    group->blocksRaycasts = true;
    group->interactable = true;
    fadingIn_ = true;
    activeSequence_ = engine::Sequence::Create();
    // Unscaled time lets the fade run while the game's time scale is 0.
    activeSequence_
        .Append(engine::tween::FadeTo(*group, 1, fadeInDuration).SetEase(engine::Ease::OutQuad))
        .SetUnscaledTime(true)
        .SetLink(*this)
        .OnComplete([this] {
            // Cleared before ScheduleAutoClose below, which would otherwise park the time again
            // instead of starting the timer.
            fadingIn_ = false;
            if (engine::ui::CanvasGroup* shown = rootCanvasGroup.get()) {
                shown->blocksRaycasts = true;
                shown->interactable = true;
            }
            float pending = pendingAutoClose_;
            pendingAutoClose_ = 0;
            if (pending > 0) ScheduleAutoClose(pending);
        });
}

void NoticeView::ScheduleAutoClose(float duration) {
    // Written as a negation so that NaN is turned away along with 0 and negative times.
    if (!(duration > 0)) return;
    // The time counts from the end of the fade in.
    if (fadingIn_) {
        pendingAutoClose_ = duration;
        return;
    }
    autoCloseSequence_.Kill();
    autoCloseSequence_ = engine::Sequence::Create();
    autoCloseSequence_.AppendInterval(duration)
        .AppendCallback([this] { Close(); })
        .SetUnscaledTime(true)
        .SetLink(*this);
}

void NoticeView::Close() {
    CloseWith(false);
}
void NoticeView::CloseWithDontShow() {
    CloseWith(true);
}

void NoticeView::CloseWith(bool dontShow) {
    // The timer stops first, so it cannot call Close during the fade out and replace a don't-show
    // answer with a plain close.
    StopAutoClose();
    fadingIn_ = false;
    // No further background clicks are taken during the fade out; Show turns them on again.
    SetPanelRaycastTarget(false);
    PlayHideAnimation([this, dontShow] {
        // Picked only when the fade is over, and just one of the two runs. With none stored, the
        // fade ends without an answer.
        std::function<void()> answer =
            dontShow ? std::move(onDontShowCallback_) : std::move(onCloseCallback_);
        // Cleared first: the answer may show the next notice at once, with its own answers.
        onCloseCallback_ = nullptr;
        onDontShowCallback_ = nullptr;
        hasCallbacks_ = false;
        if (answer) answer();
    });
}

void NoticeView::PlayHideAnimation(std::function<void()> onComplete) {
    activeSequence_.Kill();
    engine::ui::CanvasGroup* group = rootCanvasGroup.get();
    // With no group there is nothing to fade, but the answer still has to come, or the caller
    // would wait for good.
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    activeSequence_ = engine::Sequence::Create();
    activeSequence_
        .Append(engine::tween::FadeTo(*group, initialAlpha, fadeOutDuration)
                    .SetEase(engine::Ease::InQuad))
        .SetUnscaledTime(true)
        .SetLink(*this)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // The alpha is set before UpdateRaycastBlocking reads it. Both come before onComplete,
            // which may call Show: resetting the alpha after that would hide the new notice.
            if (engine::ui::CanvasGroup* hidden = rootCanvasGroup.get())
                hidden->SetAlpha(initialAlpha);
            UpdateRaycastBlocking();
            // The answer may start the next notice's sequence in this very callback.
            activeSequence_ = {};
            if (onComplete) onComplete();
        });
}

void NoticeView::ShowEmpty() {
    if (rootCanvasGroup) {
        rootCanvasGroup->SetAlpha(initialAlpha);
        UpdateRaycastBlocking();
    }
    if (Text* body = contentText.get()) body->SetText("공지 없음");
    if (Text* sub = subtitleText.get()) sub->SetText("최신 소식");
}

void NoticeView::OnDimClicked(const NoticeClick* click) {
    // A call without a clicked object counts as a click on the background and closes.
    if (click && click->clickedObject) {
        const engine::GameObject* hit = click->clickedObject;
        // Part of a name is enough, so "CloseBtn_Icon" matches too, and the test works even when
        // the button fields are null.
        if (hit->name().find("CloseBtn") != std::string::npos ||
            hit->name().find("DontShowBtn") != std::string::npos)
            return;
        // Catches what the names miss: from a label deep inside a button, IsInside walks up the
        // parents to the button, whose own handler deals with the click.
        for (Button* button : {closeButton.get(), dontShowButton.get()})
            if (button && IsInside(hit, &button->gameObject())) return;
    }
    Close();
}

void NoticeView::OnCloseButtonClicked() {
    Button* close = closeButton.get();
    Log::Info("[NoticeView] OnCloseButtonClicked() called. closeButton=",
              close ? close->gameObject().name() : std::string("null"),
              ", interactable=", close && close->interactable ? "True" : "False");
    Close();
}

void NoticeView::OnDontShowButtonClicked() {
    Log::Info("[NoticeView] OnDontShowButtonClicked() called.");
    CloseWithDontShow();
}
