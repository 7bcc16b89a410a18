/*
 * Keeps one session holder alive across scene loads: Instance() creates it on demand, Awake
 * registers it and OnDestroy clears the reference.
 */
#include "online/auth/auth_runtime_context.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace OutGame::Auth {

namespace {
engine::Ref<AuthRuntimeContext> instance;
}

AuthRuntimeContext& AuthRuntimeContext::Instance() {
    // Awake must have set instance when AddComponent returns, as it is dereferenced next.
    if (!instance)
        engine::Runtime::Current()
            .CreateGameObject("AuthRuntimeContext")
            .AddComponent<AuthRuntimeContext>();
    return *instance;
}

bool AuthRuntimeContext::TryGetExisting(AuthRuntimeContext*& context) {
    context = instance.get();
    return context != nullptr;
}

void AuthRuntimeContext::Awake() {
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void AuthRuntimeContext::OnDestroy() {
    // A destroyed duplicate must not clear the real holder.
    if (instance.get() == this) instance.Reset();
}

}  // namespace OutGame::Auth
