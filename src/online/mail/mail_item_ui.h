#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "online/mail/mail_service.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
namespace engine::ui {
class Text;
}

// One row of the mail list: subject, the start of the body, the time left and a reward slot
// per attachment; a cover over a claimed mail. Subject and body come from the server, so they
// show with rich-text markup off: a "<color>" in a mail is text, never formatting.
//
// While the shown mail has an expiry, the time left is refreshed every second of game time.
class MailItemUI : public engine::Component {
  public:
    static constexpr const char* kNoSubject = "제목 없음";
    static constexpr const char* kNoBody = "내용 없음";
    // Longer bodies show their first kBodyKeptCodePoints code points and "...".
    static constexpr size_t kBodyMaxCodePoints = 50;
    static constexpr size_t kBodyKeptCodePoints = 47;

    engine::Ref<engine::ui::Text> textSubject;
    engine::Ref<engine::ui::Text> textBody;
    engine::Ref<engine::ui::Text> textExpireTime;
    engine::Ref<engine::GameObject> coverObject;
    engine::Ref<engine::GameObject> layoutParent;
    const engine::ObjectTemplate* slotPrefab = nullptr;
    MailService::MailItem currentMail;
    engine::RoutineHandle expireTimeUpdateCoroutine;
    std::vector<engine::Ref<engine::GameObject>> createdSlots;

    // Data files name the parts by child path and the slot template by name; looked up when
    // the row wakes and again at each binding for what is still missing.
    std::string textSubjectPath = "Subject";
    std::string textBodyPath = "Body";
    std::string textExpireTimePath = "ExpireTime";
    std::string coverObjectPath = "Cover";
    std::string layoutParentPath = "Rewards";
    std::string slotPrefabName;

    using ToggleCallback = std::function<void(const std::string& mailId, bool on)>;
    // The callback is accepted and not used.
    void SetMailData(const MailService::MailItem& mailData, ToggleCallback toggleCallback = {});
    const MailService::MailItem& GetMailData() const { return currentMail; }
    void UpdateExpireTime();
    void UpdateRewardSlots(const MailService::MailItem& mailData);

    static std::string SubjectText(const std::string& subject);
    static std::string BodyText(const std::string& body);
    // The time left until `expiresAt`, both in Unix seconds (UTC).
    static std::string ExpireText(int64_t expiresAt, int64_t nowUnixSeconds);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ResolveParts();
    void DestroySlots();
    engine::Routine ExpireTimeLoop();
    bool hasMail_ = false;
};

// The current UTC time in Unix seconds, by the online services' clock when there is one.
int64_t MailUnixSecondsNow();
