/*
 * Draws the mail list inside a popup. Opening runs the base popup's sequence, then
 * LoadMailboxAsync, which goes straight to RefreshMailListUI; that clears the old rows and creates
 * one per entry of `currentInbox`. The container, the empty text and the row template are looked
 * up by ResolveParts, both at initialization and before a rebuild, so a part missing earlier can
 * still be picked up.
 */
#include "online/mail/post_popup_ui.h"

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "online/mail/mail_item_ui.h"

using engine::Log;

// These members belong to the base class, so they are assigned in the body; a constructor's
// initializer list cannot name them.
PostPopupUI::PostPopupUI() {
    dimFadeInDuration = 0.12f;
    dimFadeOutDuration = 0.12f;
    dimTargetAlpha = 0.8f;
    dimClickToClose = true;
    animType = PopupAnimType::RectScaleNormal;
    scaleInDuration = 0.25f;
    scaleInEase = engine::Ease::OutBack;
    scaleOutDuration = 0.2f;
    scaleOutEase = engine::Ease::InSine;
    contentFadeInDuration = 0.2f;
    contentFadeOutDuration = 0.15f;
    useUnscaledTime = true;
}

void PostPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    ResolveParts();
}

// Fills only parts that are still null, so references set directly win over the configured paths,
// and repeated calls are harmless. A name that finds nothing leaves its part null for the next
// call to try again.
void PostPopupUI::ResolveParts() {
    engine::Transform& self = transform();
    if (!mailListContentParent && !mailListContentParentPath.empty())
        if (engine::Transform* child = self.Find(mailListContentParentPath))
            mailListContentParent = &child->gameObject();
    if (!emptyMailText && !emptyMailTextPath.empty())
        if (engine::Transform* child = self.Find(emptyMailTextPath))
            emptyMailText = child->gameObject().GetComponent<engine::ui::Text>();
    if (!mailItemPrefab && !mailItemPrefabName.empty() && engine::Runtime::TryCurrent())
        mailItemPrefab = PrefabLibrary::Current().Find(mailItemPrefabName);
}

engine::Routine PostPopupUI::OpenSequence() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    co_await PopupUI::OpenSequence();
    co_await LoadMailboxAsync();
}

// Leaves `currentInbox` as it is. The co_return is what makes this function a coroutine, so
// OpenSequence can await it.
engine::Routine PostPopupUI::LoadMailboxAsync() {
    Log::Info("[PostPopupUI] TEST_BUILD: Mail loading disabled.");
    RefreshMailListUI();
    co_return;
}

void PostPopupUI::RefreshMailListUI() {
    ResolveParts();
    Log::Info("[PostPopupUI] RefreshMailListUI 호출 - 메일 수: ", currentInbox.size());
    if (!mailListContentParent) {
        Log::Warning("[PostPopupUI] mailListContentParent가 설정되지 않았습니다.");
        return;
    }
    engine::Transform& container = mailListContentParent->transform();
    // Counting down keeps the remaining indices valid even if a child leaves the container at
    // once: three children are visited as 2, 1, 0, and an empty container skips the loop. The
    // child named kKeptChildName survives.
    for (size_t i = container.childCount(); i-- > 0;) {
        engine::GameObject& child = container.GetChild(i)->gameObject();
        if (child.name() != kKeptChildName) engine::Destroy(&child);
    }
    if (emptyMailText) {
        bool empty = currentInbox.empty();
        emptyMailText->gameObject().SetActive(empty);
        Log::Info("[PostPopupUI] 빈 우편함 메시지 표시: ", empty ? "true" : "false");
    }
    // Checked before the template, so an empty mailbox needs no row template and logs no warning
    // about it.
    if (currentInbox.empty()) {
        Log::Info("[PostPopupUI] 메일이 없습니다.");
        return;
    }
    if (!mailItemPrefab) {
        Log::Warning("[PostPopupUI] mailItemPrefab이 설정되지 않았습니다.");
        return;
    }
    Log::Info("[PostPopupUI] 메일 아이템 생성 시작 - ", currentInbox.size(), "개");
    for (const MailService::MailItem& mail : currentInbox) {
        engine::GameObject& row =
            engine::Instantiate(*mailItemPrefab, {}, mailListContentParent.get());
        // A row without the component stays in the list undrawn by mail data; only a warning tells
        // of it.
        if (auto* item = row.GetComponent<MailItemUI>()) {
            Log::Info("[PostPopupUI] 메일 아이템 생성: ", mail.subject, " (ID: ", mail.id, ")");
            item->SetMailData(mail);
        } else {
            Log::Warning("[PostPopupUI] MailItemUI 컴포넌트를 찾을 수 없습니다. 메일: ",
                         mail.subject);
        }
    }
    Log::Info("[PostPopupUI] 메일 리스트 UI 업데이트 완료");
}
