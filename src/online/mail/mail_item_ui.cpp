/*
 * Shows one mail in a list row and keeps its remaining time current. SetMailData is the entry: it
 * finds the parts still missing, stores a copy of the mail, fills the texts and the cover,
 * rebuilds the reward slots and restarts the routine that refreshes the time. The static text
 * functions depend only on their arguments, so they work without a scene. The row owns the slots
 * it creates and the routine it starts, and gives up both in OnDestroy.
 */
#include "online/mail/mail_item_ui.h"

#include <chrono>

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/online/online_services.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

using engine::Log;

namespace {

const char* Found(bool found) {
    return found ? "true" : "false";
}

}  // namespace

// Falls back to the system clock when there is no runtime or it has no online services. Fractions
// of a second are dropped.
int64_t MailUnixSecondsNow() {
    using namespace std::chrono;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    auto* services = runtime ? runtime->TryService<engine::OnlineServices>() : nullptr;
    system_clock::time_point now = services ? services->clock().UtcNow() : system_clock::now();
    return duration_cast<seconds>(now.time_since_epoch()).count();
}

std::string MailItemUI::SubjectText(const std::string& subject) {
    return subject.empty() ? kNoSubject : subject;
}

// Lengths are in code points, not bytes, so Korean text is neither cut too early nor split inside
// a character. 50 code points show whole; 51 become the first 47 and three dots, 50 in all.
std::string MailItemUI::BodyText(const std::string& body) {
    if (body.empty()) return kNoBody;
    if (engine::ui::CountCodePoints(body) <= kBodyMaxCodePoints) return body;
    return body.substr(0, engine::ui::CodePointPrefix(body, kBodyKeptCodePoints)) + "...";
}

std::string MailItemUI::ExpireText(int64_t expiresAt, int64_t nowUnixSeconds) {
    if (expiresAt <= 0) return "";
    // Both are read from outside: a difference past 64 bits counts as expired long ago.
    int64_t remaining = 0;
    if (__builtin_sub_overflow(expiresAt, nowUnixSeconds, &remaining)) remaining = 0;
    if (remaining <= 0) return "만료됨";
    // Days take the whole remainder while the smaller units wrap, and only the two largest units
    // show, or one below an hour. 90061 seconds give 1 day and 1 hour; 3599 give 59 minutes.
    int64_t days = remaining / 86400;
    int64_t hours = remaining / 3600 % 24;
    int64_t minutes = remaining / 60 % 60;
    int64_t seconds = remaining % 60;
    if (days > 0) return Log::Concat(days, "일 ", hours, "시간 남음");
    if (hours > 0) return Log::Concat(hours, "시간 ", minutes, "분 남음");
    if (minutes > 0) return Log::Concat(minutes, "분 남음");
    return Log::Concat(seconds, "초 남음");
}

void MailItemUI::Awake() {
    ResolveParts();
}

// The slots hang under layoutParent, which may be assigned from outside this row, so they are
// destroyed explicitly.
void MailItemUI::OnDestroy() {
    StopRoutine(expireTimeUpdateCoroutine);
    DestroySlots();
}

namespace {

template <class T>
T* PartAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// Fills only what is still null, so a part assigned in code wins over its path and repeated calls
// are cheap. A path that finds nothing leaves the part null, and the users of each part test for
// that.
void MailItemUI::ResolveParts() {
    engine::Transform& self = transform();
    if (!textSubject) textSubject = PartAt<engine::ui::Text>(self, textSubjectPath);
    if (!textBody) textBody = PartAt<engine::ui::Text>(self, textBodyPath);
    if (!textExpireTime) textExpireTime = PartAt<engine::ui::Text>(self, textExpireTimePath);
    if (!coverObject) coverObject = ObjectAt(self, coverObjectPath);
    if (!layoutParent) layoutParent = ObjectAt(self, layoutParentPath);
    // The prefab library is asked only while a runtime exists; without one the template stays null
    // and a later binding tries again.
    if (!slotPrefab && !slotPrefabName.empty() && engine::Runtime::TryCurrent())
        slotPrefab = PrefabLibrary::Current().Find(slotPrefabName);
}

void MailItemUI::SetMailData(const MailService::MailItem& mailData, ToggleCallback) {
    ResolveParts();
    currentMail = mailData;
    // Must be set before UpdateExpireTime below, which does nothing while no mail is bound.
    hasMail_ = true;
    if (textSubject) {
        textSubject->SetRichText(false);
        textSubject->SetText(SubjectText(mailData.subject));
    }
    if (textBody) {
        textBody->SetRichText(false);
        textBody->SetText(BodyText(mailData.body));
    }
    UpdateExpireTime();
    if (coverObject) coverObject->SetActive(mailData.claimed);
    UpdateRewardSlots(mailData);
    // A row can be bound again to another mail. Without this stop, the earlier loop would go on
    // beside the new one.
    StopRoutine(expireTimeUpdateCoroutine);
    expireTimeUpdateCoroutine = {};
    // An inactive row starts no loop and keeps the time written above until UpdateExpireTime or
    // SetMailData is called again.
    if (gameObject().activeInHierarchy())
        expireTimeUpdateCoroutine = StartRoutine(ExpireTimeLoop());
}

void MailItemUI::UpdateExpireTime() {
    if (!textExpireTime || !hasMail_) return;
    textExpireTime->SetText(ExpireText(currentMail.expiresAt, MailUnixSecondsNow()));
}

// Reads currentMail anew on each turn. An expiry of 0 or less ends the loop at once; a mail that
// runs out while shown keeps looping with the expired text.
engine::Routine MailItemUI::ExpireTimeLoop() {
    while (hasMail_ && currentMail.expiresAt > 0) {
        UpdateExpireTime();
        co_await engine::WaitForSeconds(1);
    }
}

// A slot may already have been destroyed elsewhere, so each reference is tested first. Clearing
// the list makes a second call harmless.
void MailItemUI::DestroySlots() {
    for (engine::Ref<engine::GameObject>& slot : createdSlots)
        if (slot) engine::Destroy(slot.get());
    createdSlots.clear();
}

void MailItemUI::UpdateRewardSlots(const MailService::MailItem& mailData) {
    Log::Info("[MailItemUI] UpdateRewardSlots 호출 - layoutParent: ", Found(bool(layoutParent)),
              ", slotPrefab: ", Found(slotPrefab != nullptr));
    if (!layoutParent) {
        Log::Warning("[MailItemUI] layoutParent가 설정되지 않았습니다.");
        return;
    }
    if (!slotPrefab) {
        Log::Warning("[MailItemUI] slotPrefab이 설정되지 않았습니다.");
        return;
    }
    // Old slots go before the test for attachments, so a row rebound from a mail with rewards to
    // one without shows none.
    DestroySlots();
    if (mailData.attachments.empty()) {
        Log::Info("[MailItemUI] 보상이 없습니다.");
        return;
    }
    Log::Info("[MailItemUI] 보상 아이템 ", mailData.attachments.size(), "개 생성 시작");
    for (const MailService::MailAttachment& attachment : mailData.attachments) {
        Log::Info("[MailItemUI] 보상 아이템 생성: type=", attachment.type,
                  ", amount=", attachment.amount);
        engine::GameObject& slot = engine::Instantiate(*slotPrefab, {}, layoutParent.get());
        createdSlots.push_back(&slot);
        auto* image = slot.GetComponentInChildren<engine::ui::Image>(true);
        auto* amountText = slot.GetComponentInChildren<engine::ui::Text>(true);
        Log::Info("[MailItemUI] Slot 생성 완료 - itemImage: ", Found(image != nullptr),
                  ", amountText: ", Found(amountText != nullptr));
        if (amountText) {
            std::string shown = Log::Concat("x", attachment.amount);
            amountText->SetText(shown);
            Log::Info("[MailItemUI] 수량 텍스트 설정: ", shown);
        } else {
            Log::Warning("[MailItemUI] amountText를 찾을 수 없습니다.");
        }
    }
    Log::Info("[MailItemUI] 보상 슬롯 생성 완료: ", createdSlots.size(), "개");
}
