#pragma once

// A developer's tool for the mail flow; it exists only in a developer build.
#ifdef TESSERA_DEVELOPER_BUILD

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "online/mail/mail_service.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

// The mail test tool. In this build it is switched off: at its start it logs its "TEST_BUILD"
// line and says so in its log text; its inputs and buttons are not wired.
class MailFlowTester : public engine::Component {
  public:
    enum class MailTestMode : int { GlobalAdmin = 0, PrivateTarget = 1, CollectExisting = 2 };
    static constexpr size_t kAdminOverrideIdLength = 28;

    engine::Ref<engine::ui::Text> subjectInput;
    engine::Ref<engine::ui::Text> bodyInput;
    engine::Ref<engine::ui::Text> rewardTypeInput;
    engine::Ref<engine::ui::Text> rewardAmountInput;
    engine::Ref<engine::ui::Text> expiresDaysInput;
    engine::Ref<engine::ui::Text> debugPlayerIdInput;
    engine::Ref<engine::ui::Button> submitConfigBtn;
    engine::Ref<engine::ui::Button> createGlobalMailBtn;
    engine::Ref<engine::ui::Button> createPersonalMailBtn;
    engine::Ref<engine::ui::Button> collectExistingBtn;
    engine::Ref<engine::ui::Button> syncGlobalMailsBtn;
    engine::Ref<engine::ui::Button> listMailboxBtn;
    engine::Ref<engine::ui::Button> claimMailBtn;
    engine::Ref<engine::ui::Button> debugLoginBtn;
    engine::Ref<engine::ui::Button> debugShowStatsBtn;
    engine::Ref<engine::ui::Button> adminListGlobalMailsBtn;
    engine::Ref<engine::ui::Text> logText;
    engine::Ref<engine::ui::Text> playerIdText;
    engine::Ref<engine::ui::Text> debugStatsText;
    engine::Ref<engine::ui::ScrollRect> logScrollRect;
    engine::Ref<engine::GameObject> mailListContentParent;
    const engine::ObjectTemplate* mailItemPrefab = nullptr;
    engine::Ref<engine::ui::Image> unreadMailRedDot;

    std::string currentPlayerId;
    std::vector<MailService::MailItem> currentInbox;
    MailTestMode testMode = MailTestMode::GlobalAdmin;
    std::string subject = "테스트 메일";
    std::string body = "본문입니다";
    int64_t expiresAfterDays = 7;
    std::string rewardType = "coin";
    int rewardAmount = 100;

    // The administrator override player id: a setting of the tool (its data), never built in;
    // empty until a developer sets one.
    std::string adminOverrideId;
    // 28 ASCII letters or digits.
    static bool IsValidAdminOverrideId(const std::string& id);

  protected:
    void Start() override;
};

#endif  // TESSERA_DEVELOPER_BUILD
