#pragma once

#include <string>
#include <string_view>

#include "engine/backend/local/server_module.h"
#include "engine/backend/local/sqlite_database.h"

namespace server {

inline constexpr std::string_view kMailModuleName = "MailModule";
inline constexpr std::string_view kCreateGlobalMail = "Admin_CreateGlobalMail";
inline constexpr std::string_view kGrantPersonalMail = "GrantPersonalMail";
// Longer texts are refused: a mail row is shown whole in a list and carried to every player.
inline constexpr size_t kMaxMailSubjectBytes = 200;
inline constexpr size_t kMaxMailBodyBytes = 4000;

// Server module "MailModule": mail written by the game's operators.
//
//   Admin_CreateGlobalMail {subject, body}                  -> {ok, mailId}
//     one mail row for every player (scope "global").
//   GrantPersonalMail {targetPlayerId, subject, body}       -> {ok, mailId}
//     one mail row for that player (scope "personal"); the player must exist.
//
// Only callers on the operator list (table mail_operators) are served; anyone else is
// refused and nothing is written. The list is not writable through any function: the
// operator command writes it on the server's own machine (AddMailOperator).
//
// Rows (table mail): id (32 hex digits), scope, player_id (null for global mail), subject,
// body, created_at and expires_at (Unix seconds, UTC; 0 = no expiry), sender_id.
class MailModule final : public engine::ServerModule {
  public:
    MailModule();

    std::string_view Name() const override { return kMailModuleName; }
    engine::Result<void> Open(engine::ServerStorage& storage) override;

  private:
    engine::Result<engine::Json> CreateGlobal(const std::string& caller, const engine::Json& args);
    engine::Result<engine::Json> GrantPersonal(const std::string& caller, const engine::Json& args);

    engine::ServerStorage* storage_ = nullptr;
};

// The module's tables, made when missing.
engine::Result<void> CreateMailTables(engine::SqliteDatabase& database);
engine::Result<bool> IsMailOperator(engine::SqliteDatabase& database, const std::string& playerId);
// Puts a player the store knows on the operator list (again is fine); an unknown id is
// refused with NotFound and nothing is written.
engine::Result<void> AddMailOperator(engine::SqliteDatabase& database, const std::string& playerId,
                                     const std::string& addedUtc);

}  // namespace server
