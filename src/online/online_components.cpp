#include "online/online_components.h"

#include "online/analytics/analytics_event_manager.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_runtime_context.h"
#include "online/auth/sign_in_starter.h"
#include "online/init/facebook_manager.h"
#include "online/init/fcm_manager.h"
#include "online/init/game_initialization_manager.h"

void RegisterOnlineComponents(engine::ComponentFactory& factory) {
    factory.Register<GameInitializationManager>("GameInitializationManager");
    factory.Register<OutGame::Facebook::FacebookManager>("FacebookManager");
    factory.Register<FCMManager>("FCMManager");
    factory.Register<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
    factory.Register<OutGame::Auth::AuthManager>("AuthManager");
    factory.Register<OutGame::Auth::AuthRuntimeContext>("AuthRuntimeContext");
    factory.Register<OutGame::Auth::SignInStarter>("SignInStarter");
}
