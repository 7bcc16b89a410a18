#pragma once

#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "online/mail/mail_service.h"

// The mailbox's facade: the server functions of module "MailModule" and a dictionary view of
// the inbox. One instance (I) lives across scene loads; a second one to wake destroys its own
// object.
//
// The server calls first pass the cloud layer's readiness (services initialized, a player
// signed in), so they go out as the signed-in player; the server decides who may call them.
// A failed call reaches the caller as a failed task; nothing is retried.
class MailboxManager : public engine::Component {
  public:
    static constexpr const char* kModule = "MailModule";
    static constexpr const char* kCreateGlobalMail = "Admin_CreateGlobalMail";
    static constexpr const char* kGrantPersonalMail = "GrantPersonalMail";

    static MailboxManager* I();
    static void SetI(MailboxManager* instance);

    // Logs "[Mail] Init OK. PlayerId=<the backend player>" once the player is signed in.
    engine::BackendTask<void> InitializeAsync();
    // The server's reply as JSON text.
    engine::BackendTask<std::string> Admin_CreateGlobalMail(std::string subject, std::string body);
    // To the signed-in player's own inbox.
    engine::BackendTask<std::string> GrantPersonalMail(std::string subject, std::string body);
    engine::Task<int> SyncGlobalMails();
    engine::Task<std::vector<engine::Json>> ListMailbox();
    engine::Task<bool> ClaimMail(std::string mailId);
    engine::Task<MailService::ClaimResponse> ClaimMailAsync(const std::string& mailId);
    engine::Task<std::vector<MailService::MailItem>> GetInboxAsync();

    // The dictionary view of one mail: mailId, subject, body, claimed, createdAt, claimedAt,
    // expiresAt, attachments [{type, amount}], templateId, in that order.
    static engine::Json ToDictionary(const MailService::MailItem& mail);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
