#pragma once

#include <optional>

#include "engine/core/component.h"
#include "online/auth/auth_result.h"
#include "online/auth/player_data_service.h"

namespace OutGame::Auth {

// The holder of the signed-in session, kept across scene loads; what the rest of the game
// reads of the sign-in.
class AuthRuntimeContext : public engine::Component {
  public:
    // Created on first use.
    static AuthRuntimeContext& Instance();
    static bool TryGetExisting(AuthRuntimeContext*& context);

    std::optional<AuthResult> CurrentAuth;
    std::optional<PlayerDataService::AuthRecord> CurrentRecord;

    bool HasSession() const { return CurrentAuth.has_value(); }
    void SetSession(AuthResult auth, PlayerDataService::AuthRecord record) {
        CurrentAuth = std::move(auth);
        CurrentRecord = std::move(record);
    }
    void UpdateAuth(std::optional<AuthResult> auth) {
        if (auth) CurrentAuth = std::move(auth);
    }
    void ClearSession() {
        CurrentAuth.reset();
        CurrentRecord.reset();
    }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace OutGame::Auth
